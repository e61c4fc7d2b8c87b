// The surface-plot export of the view: its dialog, the sweep and the
// repaint of every grid point.

#include "export/SurfacePlot.h"
#include "export/SurfacePlotSettings.h"
#include "export/SurfaceSweepSettings.h"
#include "ui/SurfacePlotDlg.h"
#include "ui/WhorlanView.h"

#include <QSlider>

namespace {

// Puts the view into its sweep state for as long as the export runs: the
// sweep override set, so that a recomputation shows the point being swept
// and painting does not resample the density, and the fraction selector
// hidden, so that every pattern is computed and drawn over the full width
// of the view. Both flags get their earlier values back when the scope
// ends, also when the sweep ends early on a write error.
class CSweepScope
{
public:
    explicit CSweepScope(CWhorlanView& view)
        : m_view(view), m_bSavedSweepOverride(view.m_bSweepOverride),
          m_bSavedShowFractionControl(view.m_bShowFractionControl)
    {
        m_view.m_bShowFractionControl = false;
        m_view.m_bSweepOverride = true;
    }
    ~CSweepScope()
    {
        m_view.m_bSweepOverride = m_bSavedSweepOverride;
        m_view.m_bShowFractionControl = m_bSavedShowFractionControl;
    }
    CSweepScope(const CSweepScope&) = delete;
    CSweepScope& operator=(const CSweepScope&) = delete;

private:
    CWhorlanView& m_view;
    bool m_bSavedSweepOverride;
    bool m_bSavedShowFractionControl;
};

} // namespace

int CWhorlanView::s_nAngleIncrements = 10;
int CWhorlanView::s_nRadiusIncrements = 10;

void CWhorlanView::OnCreateSurfacePlot()
{
    CSurfacePlotDlg dialog(window());
    dialog.m_nAngleIncrements = s_nAngleIncrements;
    dialog.m_nRadiusIncrements = s_nRadiusIncrements;
    dialog.m_nPlotQuantity = m_nPlotQuantity;
    dialog.m_nPlotFileType = m_nPlotFileType;
    const int result = m_runSurfacePlotDlg ? m_runSurfacePlotDlg(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return;

    s_nAngleIncrements = dialog.m_nAngleIncrements;
    s_nRadiusIncrements = dialog.m_nRadiusIncrements;
    m_nPlotQuantity = dialog.m_nPlotQuantity;
    m_nPlotFileType = dialog.m_nPlotFileType;

    // The user watches every grid point: thumbs at the point's place on the
    // sliders (the stored positions stay), and the pattern painted at once.
    const auto showPoint = [this](double angle, double radius) {
        m_dSweepAngleFraction = angle;
        m_dSweepRadiusStep = radius;
        KeepConnectionInPattern();
        SetThumb(m_sliderRadius,
                 static_cast<int>((radius - m_dRadiusLow) / (m_dRadiusHigh - m_dRadiusLow) * m_nSliderRange));
        SetThumb(m_sliderAngle,
                 static_cast<int>((angle - m_dAngleLow) / (m_dAngleHigh - m_dAngleLow) * m_nSliderRange));
        repaint();
    };
    const CSweepScope scope(*this);
    SurfaceSweepSettings sweep;
    sweep.frame = PatternFrame();
    sweep.quantity = m_nPlotQuantity;
    sweep.samples = m_nDensitySamples;
    sweep.fileType = m_nPlotFileType;
    sweep.angleLow = m_dAngleLow;
    sweep.angleHigh = m_dAngleHigh;
    sweep.radiusLow = m_dRadiusLow;
    sweep.radiusHigh = m_dRadiusHigh;
    const SurfacePlotResult outcome =
        CreateSurfacePlot(m_engine, sweep, s_nAngleIncrements, s_nRadiusIncrements,
                          SurfacePlotFileName(m_nPlotFileType), showPoint, m_exportCancelled);
    // The last point computed may not have been shown (a write failed on it).
    KeepConnectionInPattern();
    // A file that cannot be opened or written is said, not passed over; a
    // cancelled export was asked for and needs no word.
    if (!outcome.ok && !outcome.cancelled && m_messageBox)
        m_messageBox(window(), QString::fromStdString(outcome.message));
}
