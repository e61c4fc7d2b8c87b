#include "render/StillView.h"

#include "model/WhorlanModel.h"
#include "render/FractionControl.h"

std::unique_ptr<CWhorlanModel> BuildStillView(const StillPatternSettings& pattern, const StillViewDrawing& drawing,
                                              CFractionControl& control)
{
    auto model = std::make_unique<CWhorlanModel>();
    model->m_bNumberLoci = drawing.numbers;
    model->m_bConnectLoci = drawing.connect >= 0;
    if (drawing.connect >= 0)
        model->m_nConnectInterval = drawing.connect;
    model->m_bShowBonds = drawing.bonds;
    model->m_nDensitySamples = drawing.samples;
    model->m_nPercentLociGraphed = drawing.percent;
    model->m_bPrimeDenominators = drawing.prime;
    ComputeStillPattern(pattern, *model);
    model->m_bSweepOverride = false;

    control.FitToView(ComputeViewLayout(*model, pattern.width, pattern.height), model->m_bPrimeDenominators);
    return model;
}
