#include "ui/SurfacePlotDlg.h"

#include "model/InputLimits.h"

#include <iterator>

namespace {

using Kind = CTemplateDialog::Kind;
constexpr int NO_ID = CTemplateDialog::NO_ID;

// The dialog's items in their own order, which is also the tab order. The file-type
// button with the larger id comes first, so "OpenGL binary" is index 0.
constexpr CTemplateDialog::Item SURFACE_PLOT_TEMPLATE[] = {
    {NO_ID, Kind::GroupBox, "Plot locus angle separation on X-axis: ", 12, 10, 185, 37},
    {NO_ID, Kind::Text, "Number of angle increments:", 22, 25, 101, 8},
    {CSurfacePlotDlg::IDC_ANGLE_INCREMENTS, Kind::Edit, "", 135, 24, 52, 12},
    {NO_ID, Kind::GroupBox, "Plot locus radius separation on Y-axis: ", 12, 57, 185, 38},
    {NO_ID, Kind::Text, "Number of radius increments:", 23, 75, 101, 8},
    {CSurfacePlotDlg::IDC_RADIUS_INCREMENTS, Kind::Edit, "", 135, 73, 52, 12},
    {NO_ID, Kind::GroupBox, "Plot on Z-axis: ", 13, 105, 183, 96},
    {CSurfacePlotDlg::IDC_MAX_DENSITY, Kind::FirstRadio, "Maximum density", 22, 120, 146, 11},
    {CSurfacePlotDlg::IDC_MAX_DENSITY_RADIUS, Kind::Radio, "Radius at which maximum density occurs", 22, 137, 142, 11},
    {CSurfacePlotDlg::IDC_SEQUENCE_INTERVAL, Kind::MultiLineRadio,
     "The integral displacement in locus sequence members between the circle for locus B and the inward circle for "
     "locus A which limits the radius of circle B.",
     22, 151, 142, 44},
    {NO_ID, Kind::GroupBox, "File type: ", 13, 213, 182, 46},
    {CSurfacePlotDlg::IDC_OPENGL_BINARY, Kind::FirstRadio, "OpenGL binary", 24, 227, 63, 10},
    {CSurfacePlotDlg::IDC_GNUPLOT_TEXT, Kind::Radio, "Gnuplot text", 23, 241, 54, 10},
    {CTemplateDialog::IDC_CANCEL, Kind::Button, "Cancel", 85, 273, 50, 14},
    {CTemplateDialog::IDC_OK, Kind::DefaultButton, "OK", 146, 273, 50, 14},
};

} // namespace

CSurfacePlotDlg::CSurfacePlotDlg(QWidget* parent)
    : CTemplateDialog("GnuPlot surface plot construction", 208, 295, SURFACE_PLOT_TEMPLATE,
                      std::size(SURFACE_PLOT_TEMPLATE), parent)
{}

bool CSurfacePlotDlg::DoDataExchange(bool save)
{
    CDataExchange dx(this, save, m_messageBox);
    return dx.Text(Edit(IDC_ANGLE_INCREMENTS), m_nAngleIncrements) &&
           dx.MinMax(m_nAngleIncrements, MIN_PLOT_INCREMENTS, MAX_PLOT_INCREMENTS) &&
           dx.Text(Edit(IDC_RADIUS_INCREMENTS), m_nRadiusIncrements) &&
           dx.MinMax(m_nRadiusIncrements, MIN_PLOT_INCREMENTS, MAX_PLOT_INCREMENTS) &&
           dx.Radio(RadioGroup(IDC_MAX_DENSITY), m_nPlotQuantity) &&
           dx.Radio(RadioGroup(IDC_OPENGL_BINARY), m_nPlotFileType);
}
