#include "export/SweepScope.h"

#include "model/WhorlanModel.h"

CSweepScope::CSweepScope(CWhorlanModel& model)
    : m_model(model), m_bSavedSweepOverride(model.m_bSweepOverride),
      m_bSavedShowFractionControl(model.m_bShowFractionControl)
{
    m_model.m_bShowFractionControl = false;
    m_model.m_bSweepOverride = true;
}

CSweepScope::~CSweepScope()
{
    m_model.m_bSweepOverride = m_bSavedSweepOverride;
    m_model.m_bShowFractionControl = m_bSavedShowFractionControl;
}
