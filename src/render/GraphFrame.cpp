/*
 * Works out where a graph strip's axes lie and paints everything but the curve. Both drawing
 * functions take their positions from the computed frame. The strip goes first, as its white fill
 * would hide earlier labels. No pen or font is selected here, so axes and text use those in force.
 */
#include "render/GraphFrame.h"

#include "render/DrawSurface.h"
#include "render/DrawingResources.h"

#include <cstring>
#include <string_view>

GraphFrame ComputeGraphFrame(const Rect& rc, int graphHeight)
{
    GraphFrame f;
    const int B = rc.bottom;
    const int Rt = rc.right;
    f.strip = Rect{rc.left, B - graphHeight, Rt, B};
    f.y0 = B - 44;
    f.h = graphHeight - 84;
    // Comes out 40 pixels below the strip's top: bottom 600 and height 200 give y0 556, h 116 and
    // yTop 440.
    f.yTop = f.y0 - f.h;
    f.wA = Rt - 149;
    f.xEnd = GRAPH_AXIS_X + f.wA;
    return f;
}

void DrawGraphStripAndAxes(CDrawSurface& dc, const CDrawingResources& res, const GraphFrame& f)
{
    dc.FillRect(f.strip, res.m_brushWhite);
    dc.FrameRect(f.strip, res.m_brushBlue);

    dc.MoveTo(GRAPH_AXIS_X, f.y0);
    dc.LineTo(GRAPH_AXIS_X, f.yTop);
    dc.MoveTo(GRAPH_AXIS_X, f.y0);
    dc.LineTo(f.xEnd, f.y0);
    dc.MoveTo(GRAPH_AXIS_X, f.yTop);
    dc.LineTo(112, f.yTop);
    dc.MoveTo(f.xEnd, f.y0);
    dc.LineTo(f.xEnd, f.y0 + 7);
}

namespace {

int HalfWidth(CDrawSurface& dc, std::string_view text)
{
    return static_cast<int>(dc.MeasureText(text).cx * 0.5);
}

} // namespace

void DrawGraphLabels(CDrawSurface& dc, const GraphFrame& f, const Rect& rc, const GraphLabels& labels)
{
    const int B = f.strip.bottom;
    const int G = f.strip.bottom - f.strip.top;
    const int stripWidth = rc.right - rc.left;

    dc.TextOut(f.wA - HalfWidth(dc, labels.axisEnd) + GRAPH_AXIS_X, f.y0 + 14, labels.axisEnd);
    dc.TextOut(GRAPH_AXIS_X - HalfWidth(dc, "0"), f.y0 + 14, "0");
    dc.TextOut(75, f.yTop - 8, labels.axisTop);
    dc.TextOut(75, f.y0 - 8, labels.axisBottom);

    const int titleWidth = dc.MeasureText(labels.title).cx;
    // A title wider than the strip starts at 15 instead of running off the left; otherwise strip
    // 800 and title 120 give 400 - 60 = 340.
    const int titleX =
        titleWidth > stripWidth ? 15 : static_cast<int>(stripWidth * 0.5) - static_cast<int>(titleWidth * 0.5);
    dc.TextOut(titleX, B - G + 15, labels.title);

    dc.TextOut(static_cast<int>(f.wA * 0.5) - HalfWidth(dc, labels.xCaption) + GRAPH_AXIS_X, B - 20, labels.xCaption);
    dc.TextOut(15, f.y0 - static_cast<int>(f.h * 0.5) - 8, labels.yCaption);
}
