#include "ui/ControlSettings.h"

#include "model/ViewState.h"
#include "ui/ControlPanelDlg.h"

bool RunControlSettings(CViewState& model, QWidget* parent, const ControlPanelRunner& run)
{
    CControlPanelDlg dialog(parent);
    dialog.m_dAngleLow = model.m_dAngleLow;
    dialog.m_dAngleHigh = model.m_dAngleHigh;
    dialog.m_dRadiusLow = model.m_dRadiusLow;
    dialog.m_dRadiusHigh = model.m_dRadiusHigh;
    dialog.m_nAngleTripSeconds = model.m_nAngleTripSeconds;
    dialog.m_nRadiusTripSeconds = model.m_nRadiusTripSeconds;
    dialog.m_nGraphHeight = model.m_nGraphHeight;
    dialog.m_nPercentLociGraphed = model.m_nPercentLociGraphed;
    dialog.m_nDensitySamples = model.m_nDensitySamples;
    dialog.m_nRadiusProgression = model.m_bArithmeticRadius ? 0 : 1;
    dialog.m_bPrimeDenominators = model.m_bPrimeDenominators ? 1 : 0;
    dialog.m_nAngleProgression = 0;

    const int result = run ? run(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return false;

    model.m_dAngleLow = dialog.m_dAngleLow;
    model.m_dAngleHigh = dialog.m_dAngleHigh;
    model.m_dRadiusLow = dialog.m_dRadiusLow;
    model.m_dRadiusHigh = dialog.m_dRadiusHigh;
    model.m_nAngleTripSeconds = dialog.m_nAngleTripSeconds;
    model.m_nRadiusTripSeconds = dialog.m_nRadiusTripSeconds;
    model.m_nGraphHeight = dialog.m_nGraphHeight;
    model.m_nPercentLociGraphed = dialog.m_nPercentLociGraphed;
    model.m_nDensitySamples = dialog.m_nDensitySamples;
    model.m_bArithmeticRadius = dialog.m_nRadiusProgression == 0;
    model.m_bPrimeDenominators = dialog.m_bPrimeDenominators != 0;
    return true;
}
