#pragma once

#include "ui/TemplateDialog.h"

// The settings of a surface-plot export: the number of angle
// and radius values of the grid, the quantity plotted on the Z axis and the
// file type. The owner fills the members before running it.
class CSurfacePlotDlg : public CTemplateDialog
{
    Q_OBJECT

public:
    enum ControlId : int {
        IDC_ANGLE_INCREMENTS = 1046,
        IDC_RADIUS_INCREMENTS = 1049,
        IDC_MAX_DENSITY = 1052,
        IDC_MAX_DENSITY_RADIUS = 1053,
        IDC_SEQUENCE_INTERVAL = 1054,
        IDC_GNUPLOT_TEXT = 1056,
        IDC_OPENGL_BINARY = 1057,
    };

    explicit CSurfacePlotDlg(QWidget* parent = nullptr);

    int m_nAngleIncrements = 0;
    int m_nRadiusIncrements = 0;
    int m_nPlotQuantity = -1; // index of the checked Z-axis radio
    int m_nPlotFileType = -1; // index of the checked file-type radio

    bool DoDataExchange(bool save) override;
};
