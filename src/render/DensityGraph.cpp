/*
 * Plots the pattern's density samples as a line in the graph strip. Strip, labels and curve are
 * painted in that order, so neither the strip's fill nor the labels' opaque boxes can cover the
 * curve.
 */
#include "render/DensityGraph.h"

#include "model/PatternEngine.h"
#include "model/ViewState.h"
#include "render/DrawSurface.h"
#include "render/DrawingResources.h"
#include "render/GraphFrame.h"
#include "render/PixelMath.h"

#include <cstdio>

void DrawDensityGraph(CDrawSurface& dc, const CViewState& m, const CPatternEngine& p, const CDrawingResources& res,
                      const Rect& rc)
{
    const GraphFrame f = ComputeGraphFrame(rc, m.GraphStripHeight());
    // A table never sampled (a sweep that writes only the sequence interval
    // does not sample) has no last radius to label and no curve.
    const int samples = p.m_nDensityCount;

    DrawGraphStripAndAxes(dc, res, f);

    char last[64];
    char top[16];
    char bottom[16];
    std::snprintf(last, sizeof last, "%4.2lf", samples > 0 ? p.m_density[samples - 1].radius : 0.0);
    std::snprintf(top, sizeof top, "%4.2lf", 1.0);
    std::snprintf(bottom, sizeof bottom, "%4.2lf", 0.0);
    DrawGraphLabels(dc, f, rc,
                    GraphLabels{last, top, bottom, "Density of space", "Radius of density sample", "Density"});

    // Starting at the origin makes the first segment run up the y axis to sample 0.
    dc.MoveTo(GRAPH_AXIS_X, f.y0);
    dc.SelectPen(res.m_penGreen1);
    if (samples <= 0)
        return;
    // Dividing by the sample count leaves the last point one step short of the axis end: width 600
    // and 100 samples give step 6, last offset 594.
    const double xs = static_cast<double>(f.wA) / samples;
    for (int i = 0; i < samples; ++i) {
        const int y = f.y0 - TruncToPixel(p.m_density[i].density * f.h);
        const int x = TruncToPixel(i * xs) + GRAPH_AXIS_X;
        dc.LineTo(x, y);
    }
}
