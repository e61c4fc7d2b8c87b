#include "ui/ControlPanelDlg.h"

#include "model/InputLimits.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <iterator>

namespace {

const char* const CAPTION = " Control panel";
const char* const RADIUS_BOUNDS_REVERSED =
    "The lower bound of the radius range must be less than the upper bound of the radius range.";
const char* const ANGLE_BOUNDS_REVERSED =
    "The lower bound of the angle range must be less than the upper bound of the angle range.";

using Kind = CTemplateDialog::Kind;
constexpr int NO_ID = CTemplateDialog::NO_ID;

// The dialog's items in their own order, which is also the tab order.
constexpr CTemplateDialog::Item CONTROL_PANEL_TEMPLATE[] = {
    {CControlPanelDlg::IDC_OK, Kind::DefaultButton, "OK", 77, 275, 50, 14},
    {CControlPanelDlg::IDC_CANCEL, Kind::Button, "Cancel", 15, 275, 50, 14},
    {NO_ID, Kind::GroupBox, "Forward and reverse animation play rates: ", 12, 156, 244, 76},
    {NO_ID, Kind::Text, "Angle slider will complete one trip in", 24, 181, 122, 15},
    {NO_ID, Kind::Text, "Radius slider will complete one trip in", 24, 198, 123, 15},
    {CControlPanelDlg::IDC_ANGLE_TRIP_SECONDS, Kind::DigitsEdit, "", 147, 179, 43, 12},
    {CControlPanelDlg::IDC_RADIUS_TRIP_SECONDS, Kind::DigitsEdit, "", 147, 197, 43, 12},
    {NO_ID, Kind::Text, "seconds.", 196, 182, 31, 10},
    {NO_ID, Kind::Text, "seconds.", 197, 198, 31, 10},
    {NO_ID, Kind::GroupBox, "Radius progession: ", 12, 82, 429, 63},
    {NO_ID, Kind::GroupBox, "Angle progression: ", 11, 7, 430, 65},
    {CControlPanelDlg::IDC_ANGLE_ARITHMETIC, Kind::FirstRadio, "Arithmetic progression", 23, 28, 85, 13},
    {CControlPanelDlg::IDC_ANGLE_LOW, Kind::Edit, "", 262, 27, 62, 12},
    {NO_ID, Kind::Text, "Slider lower bound   ( 0 <= x <  1)  :", 144, 29, 112, 10},
    {CControlPanelDlg::IDC_ANGLE_HIGH, Kind::Edit, "", 262, 44, 62, 12},
    {NO_ID, Kind::Text, "Slider upper bound  ( 0 < x <= 1)  :", 144, 45, 111, 10},
    {NO_ID, Kind::GroupBox, "", 134, 15, 200, 49},
    {CControlPanelDlg::IDC_RADIUS_ARITHMETIC, Kind::FirstRadio, "Arithmetic progression", 23, 102, 85, 13},
    {CControlPanelDlg::IDC_RADIUS_GEOMETRIC, Kind::Radio, "Geometric progression", 23, 116, 86, 13},
    {CControlPanelDlg::IDC_RADIUS_LOW, Kind::Edit, "", 299, 101, 62, 12},
    {NO_ID, Kind::Text, "Slider lower bound   ( 0 <= x <  1)  :", 144, 103, 112, 10},
    {CControlPanelDlg::IDC_RADIUS_HIGH, Kind::Edit, "", 299, 117, 62, 12},
    {NO_ID, Kind::Text, "Slider upper bound  ( 0 < x )  :", 144, 119, 149, 10},
    {NO_ID, Kind::GroupBox, "", 134, 89, 237, 49},
    {NO_ID, Kind::GroupBox, "Graph of locii radii ", 267, 156, 174, 51},
    {NO_ID, Kind::Text, "Radius sequence graph height:", 279, 173, 102, 8},
    {CControlPanelDlg::IDC_GRAPH_HEIGHT, Kind::Edit, "", 385, 171, 42, 12},
    {NO_ID, Kind::GroupBox, "Fraction control ", 268, 215, 173, 34},
    {CControlPanelDlg::IDC_PRIME_DENOMINATORS, Kind::LeftTextCheckBox, "Prime denomenator fractions:", 278, 231, 115,
     9},
    {NO_ID, Kind::Text, "Percent of loci to graph:", 280, 189, 100, 13},
    {CControlPanelDlg::IDC_PERCENT_LOCI_GRAPHED, Kind::Edit, "", 385, 187, 42, 12},
    {NO_ID, Kind::GroupBox, "Density graph ", 267, 257, 173, 32},
    {NO_ID, Kind::Text, "Number of density samples:", 279, 273, 94, 8},
    {CControlPanelDlg::IDC_DENSITY_SAMPLES, Kind::Edit, "", 384, 271, 42, 12},
};

constexpr int TEMPLATE_WIDTH = 453;
constexpr int TEMPLATE_HEIGHT = 303;

} // namespace

CControlPanelDlg::CControlPanelDlg(QWidget* parent)
    : CTemplateDialog(CAPTION, TEMPLATE_WIDTH, TEMPLATE_HEIGHT, CONTROL_PANEL_TEMPLATE,
                      std::size(CONTROL_PANEL_TEMPLATE), parent)
{
    // clicked, not toggled: a click on the button already checked must act.
    connect(qobject_cast<QAbstractButton*>(GetDlgItem(IDC_RADIUS_ARITHMETIC)), &QAbstractButton::clicked, this,
            &CControlPanelDlg::OnArithmeticRadius);
    connect(qobject_cast<QAbstractButton*>(GetDlgItem(IDC_RADIUS_GEOMETRIC)), &QAbstractButton::clicked, this,
            &CControlPanelDlg::OnGeometricRadius);
}

bool CControlPanelDlg::DoDataExchange(bool save)
{
    CDataExchange dx(this, save, m_messageBox);
    auto* prime = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_PRIME_DENOMINATORS));
    const SliderRangeLimits& angle = ANGLE_RANGE_LIMITS;
    const SliderRangeLimits& radius = RADIUS_RANGE_LIMITS;
    // Field by field, each range checked right after its field is read.
    return dx.Text(Edit(IDC_ANGLE_LOW), m_dAngleLow) && dx.MinMax(m_dAngleLow, angle.lowMin, angle.lowMax) &&
           dx.Text(Edit(IDC_ANGLE_TRIP_SECONDS), m_nAngleTripSeconds) &&
           dx.MinMax(m_nAngleTripSeconds, MIN_TRIP_SECONDS, MAX_TRIP_SECONDS) &&
           dx.Text(Edit(IDC_ANGLE_HIGH), m_dAngleHigh) && dx.MinMax(m_dAngleHigh, angle.highMin, angle.highMax) &&
           dx.Text(Edit(IDC_RADIUS_TRIP_SECONDS), m_nRadiusTripSeconds) &&
           dx.MinMax(m_nRadiusTripSeconds, MIN_TRIP_SECONDS, MAX_TRIP_SECONDS) &&
           dx.Radio(RadioGroup(IDC_RADIUS_ARITHMETIC), m_nRadiusProgression) &&
           dx.Text(Edit(IDC_RADIUS_LOW), m_dRadiusLow) && dx.MinMax(m_dRadiusLow, radius.lowMin, radius.lowMax) &&
           dx.Text(Edit(IDC_RADIUS_HIGH), m_dRadiusHigh) && dx.MinMax(m_dRadiusHigh, radius.highMin, radius.highMax) &&
           dx.Text(Edit(IDC_GRAPH_HEIGHT), m_nGraphHeight) &&
           dx.MinMax(m_nGraphHeight, MIN_GRAPH_HEIGHT, MAX_GRAPH_HEIGHT) &&
           dx.Radio(RadioGroup(IDC_ANGLE_ARITHMETIC), m_nAngleProgression) &&
           dx.Text(Edit(IDC_PERCENT_LOCI_GRAPHED), m_nPercentLociGraphed) &&
           dx.MinMax(m_nPercentLociGraphed, MIN_GRAPH_PERCENT, MAX_GRAPH_PERCENT) &&
           dx.Check(prime, m_bPrimeDenominators) && dx.Text(Edit(IDC_DENSITY_SAMPLES), m_nDensitySamples) &&
           dx.MinMax(m_nDensitySamples, MIN_DENSITY_SAMPLE_COUNT, MAX_DENSITY_SAMPLES);
}

void CControlPanelDlg::OnOK()
{
    if (!DoDataExchange(true))
        return;

    // Both pairs are checked before giving up, so the user learns of both
    // mistakes at once; neither message moves the focus.
    bool radiusReversed = false;
    if (m_dRadiusLow >= m_dRadiusHigh) {
        ShowMessage(QString::fromLatin1(RADIUS_BOUNDS_REVERSED));
        radiusReversed = true;
    }
    if (m_dAngleLow >= m_dAngleHigh) {
        ShowMessage(QString::fromLatin1(ANGLE_BOUNDS_REVERSED));
        return;
    }
    if (radiusReversed)
        return;

    // The closing read of every field, as any OK does.
    if (!DoDataExchange(true))
        return;
    accept();
}

void CControlPanelDlg::OnArithmeticRadius()
{
    m_dRadiusLow = 2.0;
    m_dRadiusHigh = 50.0;
    m_nRadiusProgression = 0;
    DoDataExchange(false);
}

void CControlPanelDlg::OnGeometricRadius()
{
    m_nRadiusProgression = 1;
    m_dRadiusLow = 0.0;
    m_dRadiusHigh = 1.0;
    DoDataExchange(false);
}
