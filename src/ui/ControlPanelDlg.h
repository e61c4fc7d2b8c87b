#pragma once

#include "ui/TemplateDialog.h"

// The control panel: slider ranges, radius progression,
// animation trip times and the graph settings. The owner fills the members
// before running it and reads them back after OK; every member is written
// into its control when the dialog opens. OK reads and checks every field,
// then requires each lower bound to lie below its upper bound. Cancel and
// the close box leave the members as they were filled.
class CControlPanelDlg : public CTemplateDialog
{
    Q_OBJECT

public:
    // Control ids of the template.
    enum ControlId : int {
        IDC_ANGLE_TRIP_SECONDS = 1021,
        IDC_RADIUS_TRIP_SECONDS = 1022,
        IDC_ANGLE_LOW = 1023,
        IDC_ANGLE_HIGH = 1024,
        IDC_RADIUS_LOW = 1028,
        IDC_ANGLE_ARITHMETIC = 1029,
        IDC_GRAPH_HEIGHT = 1030,
        IDC_RADIUS_ARITHMETIC = 1031,
        IDC_RADIUS_GEOMETRIC = 1032,
        IDC_RADIUS_HIGH = 1033,
        IDC_DENSITY_SAMPLES = 1034,
        IDC_PERCENT_LOCI_GRAPHED = 1039,
        IDC_PRIME_DENOMINATORS = 1041,
    };

    explicit CControlPanelDlg(QWidget* parent = nullptr);

    // Filled by the owner before the dialog opens; these initial values are
    // never shown.
    double m_dAngleLow = 0.0;
    int m_nAngleTripSeconds = 1;
    double m_dAngleHigh = 1.0;
    int m_nRadiusTripSeconds = 1;
    int m_nRadiusProgression = 0; // 0 arithmetic, 1 geometric
    double m_dRadiusLow = 0.0;
    double m_dRadiusHigh = 1.0;
    int m_nGraphHeight = 130;
    int m_nAngleProgression = 0; // the group has a single button
    int m_nPercentLociGraphed = 100;
    int m_bPrimeDenominators = 0; // 0 or 1, as the check box exchanges it
    int m_nDensitySamples = 2;

    // Copies every member into its control (save = false), or reads and
    // checks the fields in order (save = true); false at the first failing
    // field, which has shown its message and holds the focus.
    bool DoDataExchange(bool save) override;

    // The OK button: all fields, then the order of both ranges' bounds;
    // closes with Accepted only when everything is in order.
    void OnOK() override;

    // Clicks on the radius progression buttons (also on the one already
    // checked): the progression's own bounds, then every member shown anew.
    void OnArithmeticRadius();
    void OnGeometricRadius();
};
