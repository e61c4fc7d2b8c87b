#include "render/RadiusGraph.h"

#include "model/PatternEngine.h"
#include "model/ViewState.h"
#include "render/DrawSurface.h"
#include "render/DrawingResources.h"
#include "render/GraphFrame.h"
#include "render/PixelMath.h"

#include <cstdio>

void DrawRadiusGraph(CDrawSurface& dc, CViewState& m, const CPatternEngine& p, const CDrawingResources& res,
                     const Rect& rc)
{
    const GraphFrame f = ComputeGraphFrame(rc, m.GraphStripHeight());
    // The x axis stands for every locus; only the first share of them is plotted.
    const int graphed = m.m_nPercentLociGraphed * p.m_nLoci / 100;

    DrawGraphStripAndAxes(dc, res, f);

    m.m_dGraphMaxRadius = 0.0;
    m.m_dGraphMinRadius = 1000000.0;
    for (int k = 0; k < graphed; ++k) {
        const double radius = p.m_loci[k].radius;
        if (radius > m.m_dGraphMaxRadius)
            m.m_dGraphMaxRadius = radius;
        if (radius < m.m_dGraphMinRadius)
            m.m_dGraphMinRadius = radius;
    }

    char count[16];
    char top[64];
    char bottom[64];
    std::snprintf(count, sizeof count, "%d", p.m_nLoci);
    std::snprintf(top, sizeof top, "%4.2lf", m.m_dGraphMaxRadius);
    std::snprintf(bottom, sizeof bottom, "%4.2lf", m.m_dGraphMinRadius);
    DrawGraphLabels(dc, f, rc,
                    GraphLabels{count, top, bottom, "Sequence of circle radii corresponding to locus sequence", "Loci",
                                "Loci radii"});

    dc.MoveTo(GRAPH_AXIS_X, f.y0);
    dc.SelectPen(res.m_penGreen1);
    if (graphed <= 0)
        return;

    const double xs = static_cast<double>(f.wA) / p.m_nLoci;
    double range = m.m_dGraphMaxRadius - m.m_dGraphMinRadius;
    if (range == 0.0)
        range = 1.0;
    for (int k = 0; k < graphed; ++k) {
        const int x = TruncToPixel(k * xs) + GRAPH_AXIS_X;
        const int y = f.y0 - TruncToPixel((p.m_loci[k].radius - m.m_dGraphMinRadius) / range * f.h);
        dc.LineTo(x, y);
        if (m.m_bNumberLoci) {
            char number[16];
            std::snprintf(number, sizeof number, "%d", k + 1);
            const TextSize size = dc.MeasureText(number);
            dc.TextOut(x - static_cast<int>(size.cx * 0.5), y - static_cast<int>(size.cy * 0.5) - 12, number);
        }
    }
}
