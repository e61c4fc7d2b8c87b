#include "ui/ControlSettings.h"

#include "model/WhorlanModel.h"
#include "ui/ControlPanelDlg.h"

bool RunControlSettings(CWhorlanModel& view, QWidget* parent, const ControlPanelRunner& run)
{
    CControlPanelDlg dialog(parent);
    dialog.m_dAngleLow = view.m_dAngleLow;
    dialog.m_dAngleHigh = view.m_dAngleHigh;
    dialog.m_dRadiusLow = view.m_dRadiusLow;
    dialog.m_dRadiusHigh = view.m_dRadiusHigh;
    dialog.m_nAngleTripSeconds = view.m_nAngleTripSeconds;
    dialog.m_nRadiusTripSeconds = view.m_nRadiusTripSeconds;
    dialog.m_nGraphHeight = view.m_nGraphHeight;
    dialog.m_nPercentLociGraphed = view.m_nPercentLociGraphed;
    dialog.m_nDensitySamples = view.m_nDensitySamples;
    dialog.m_nRadiusProgression = view.m_bArithmeticRadius ? 0 : 1;
    dialog.m_bPrimeDenominators = view.m_bPrimeDenominators ? 1 : 0;
    dialog.m_nAngleProgression = 0;

    // Animation ticks keep coming while the dialog is up; this tells them
    // not to repaint underneath it.
    view.m_bDialogOpen = true;
    const int result = run ? run(dialog) : dialog.exec();
    view.m_bDialogOpen = false;

    if (result != QDialog::Accepted)
        return false;

    view.m_dAngleLow = dialog.m_dAngleLow;
    view.m_dAngleHigh = dialog.m_dAngleHigh;
    view.m_dRadiusLow = dialog.m_dRadiusLow;
    view.m_dRadiusHigh = dialog.m_dRadiusHigh;
    view.m_nAngleTripSeconds = dialog.m_nAngleTripSeconds;
    view.m_nRadiusTripSeconds = dialog.m_nRadiusTripSeconds;
    view.m_nGraphHeight = dialog.m_nGraphHeight;
    view.m_nPercentLociGraphed = dialog.m_nPercentLociGraphed;
    view.m_nDensitySamples = dialog.m_nDensitySamples;
    view.m_bArithmeticRadius = dialog.m_nRadiusProgression == 0;
    view.m_bPrimeDenominators = dialog.m_bPrimeDenominators != 0;
    // A shorter trip acts on a running animation at once; its elapsed time
    // must not be left beyond the new end.
    view.FitElapsedToTrips();
    return true;
}
