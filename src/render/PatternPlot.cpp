#include "render/PatternPlot.h"

#include "model/PatternDensity.h"
#include "model/PatternEngine.h"
#include "model/ViewState.h"
#include "render/DensityGraph.h"
#include "render/DrawSurface.h"
#include "render/DrawingResources.h"
#include "render/FractionControl.h"
#include "render/OffsetSurface.h"
#include "render/PixelMath.h"
#include "render/RadiusGraph.h"

#include <cstdio>

namespace {

constexpr Color BLACK{0, 0, 0};

void DrawLoci(CDrawSurface& dc, const CViewState& m, const CPatternEngine& p, const CDrawingResources& res)
{
    for (int i = 0; i < p.m_nLoci; ++i) {
        const Locus& L = p.m_loci[i];
        const double r = L.radius;
        if (!(r > 0.0))
            continue;
        const int X = TruncToPixel(L.x);
        const int Y = TruncToPixel(L.y);
        if (r < 1.0) {
            dc.SetPixel(X, Y, BLACK);
            continue;
        }

        double drawRadius = r;
        if (m.m_bConnectLoci) {
            if (r > 3.0)
                drawRadius = 3.0;
            if (i < p.m_nLoci - m.m_nConnectInterval) {
                const Locus& M = p.m_loci[i + m.m_nConnectInterval];
                dc.MoveTo(X, Y);
                dc.LineTo(TruncToPixel(M.x), TruncToPixel(M.y));
            }
        }

        const int c = TruncToPixel(drawRadius);
        dc.Ellipse(TruncToPixel(L.x - c), Y - c, X + c, Y + c);

        if (m.m_bShowBonds && i > 0) {
            const Locus& C = p.m_loci[L.constrainedBy];
            dc.SelectPen(res.m_penRed2);
            dc.MoveTo(X, Y);
            dc.LineTo(TruncToPixel(C.x), TruncToPixel(C.y));
        }

        // Every circle after the first drawn is outlined blue, two pixels.
        dc.SelectPen(res.m_penBlue2);

        if (m.m_bNumberLoci) {
            char number[16];
            std::snprintf(number, sizeof number, "%d", i + 1);
            const TextSize size = dc.MeasureText(number);
            dc.TextOut(TruncToPixel(L.x - static_cast<int>(size.cx * 0.5)),
                       TruncToPixel(L.y - static_cast<int>(size.cy * 0.5)), number);
        }
    }
}

void DrawGraph(CDrawSurface& dc, CViewState& m, CPatternEngine& p, const CDrawingResources& res, DensityTable density)
{
    if (m.m_bShowRadiusGraph)
        DrawRadiusGraph(dc, m, p, res, m.m_rcClient);
    if (m.m_bShowDensityGraph) {
        if (density == DensityTable::Resample)
            SamplePatternDensity(p, m.m_nDensitySamples);
        DrawDensityGraph(dc, m, p, res, m.m_rcClient);
    }
}

void DrawSliderStrip(CDrawSurface& dc, const CViewState& m, const CPatternEngine& p, const CDrawingResources& res)
{
    const Rect& rc = m.m_rcClient;
    const Rect strip{rc.left, rc.top, rc.right, rc.top + m.m_nSliderStripHeight};
    dc.FillRect(strip, res.m_brushWhite);
    dc.FrameRect(strip, res.m_brushBlue);

    const int R = rc.right;
    const int unitX = R - m.m_nUnitLabelInset;
    const int highX = R - m.m_nSliderMargin + 218;
    const int xc = (R - m.m_nSliderMargin + 455) / 2 - 15;
    char text[160];

    dc.TextOut(16, m.m_nAngleRowY, "Locus angular separation:");
    dc.TextOut(23, m.m_nRadiusRowY, "Locus radial separation:");
    if (m.m_bConnectLoci)
        dc.TextOut(15, m.m_nIntervalRowY, "Point connection interval:");
    dc.TextOut(unitX, m.m_nAngleRowY, "fraction of full circle");
    dc.TextOut(unitX, m.m_nRadiusRowY, m.m_bArithmeticRadius ? "pixels" : "geometric ratio");

    std::snprintf(text, sizeof text, "%4.2lf", m.m_dAngleLow);
    dc.TextOut(237, m.m_nAngleRowY + 25, text);
    std::snprintf(text, sizeof text, "%4.2lf", m.m_dAngleHigh);
    dc.TextOut(highX, m.m_nAngleRowY + 25, text);
    std::snprintf(text, sizeof text, "%4.2lf", m.m_dRadiusLow);
    dc.TextOut(237, m.m_nRadiusRowY + 25, text);
    std::snprintf(text, sizeof text, "%4.2lf", m.m_dRadiusHigh);
    dc.TextOut(highX, m.m_nRadiusRowY + 25, text);

    std::snprintf(text, sizeof text, "%4.3lf", p.m_dAngleStep / m.m_dTwoPi);
    dc.TextOut(xc, m.m_nAngleRowY + 30, text);
    std::snprintf(text, sizeof text, "%4.3lf", p.m_dRadiusStep);
    dc.TextOut(xc, m.m_nRadiusRowY + 30, text);

    if (!m.m_bConnectLoci) {
        std::snprintf(text, sizeof text,
                      "Sequence interval between locus whose circle radius is constrained and the constraining "
                      "locus circle = %d",
                      p.SequenceInterval());
        dc.TextOut(15, m.m_nSliderStripHeight - 15, text);
    }
}

void DrawFractionPanel(CDrawSurface& dc, const CViewState& m, const CDrawingResources& res,
                       CFractionControl* fractionControl)
{
    const Rect& panel = m.m_rcFractionPanel;
    dc.FillRect(panel, res.m_brushWhite);
    dc.SelectPen(res.m_penBlue2);
    dc.MoveTo(panel.left, panel.top);
    dc.LineTo(panel.left, panel.bottom);
    dc.MoveTo(m.m_rcClient.right, panel.top);
    dc.LineTo(m.m_rcClient.right, panel.bottom);
    if (fractionControl)
        fractionControl->Draw(&dc);
}

void PaintView(CDrawSurface& dc, CViewState& m, CPatternEngine& p, const CDrawingResources& res,
               CFractionControl* fractionControl, DensityTable density)
{
    dc.FillRect(Rect{0, 0, m.m_rcClient.right, m.m_rcClient.bottom}, res.m_brushWhite);

    dc.SelectBrush(res.m_brushBlue);
    dc.SelectFont(res.m_fontText);
    dc.SelectPen(res.m_penBlack1);

    DrawLoci(dc, m, p, res);
    DrawGraph(dc, m, p, res, density);
    if (m.m_bShowSliders)
        DrawSliderStrip(dc, m, p, res);
    if (m.m_bShowFractionControl)
        DrawFractionPanel(dc, m, res, fractionControl);
}

} // namespace

void PaintPatternPlot(CDrawSurface& dc, CViewState& m, CPatternEngine& p, const CDrawingResources& res,
                      CFractionControl* fractionControl, DensityTable density)
{
    if (!m.m_bPrinting) {
        PaintView(dc, m, p, res, fractionControl, density);
        return;
    }
    // The printed square is the view laid out at the square's size; a page
    // shows the part of it that starts at the page's offset, so every
    // element, not only the marks, moves with the page.
    COffsetSurface page(dc, m.m_nPageOffsetX, m.m_nPageOffsetY);
    PaintView(page, m, p, res, fractionControl, density);
}
