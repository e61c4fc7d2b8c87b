#pragma once

#include "model/Rect.h"

class CDrawSurface;
struct CDrawingResources;

// x of the vertical axis of both graphs, from the left edge of the view.
constexpr int GRAPH_AXIS_X = 119;

// Geometry shared by the radius and density graphs, which fill the same strip
// at the bottom of the view.
struct GraphFrame
{
    Rect strip; // (left, bottom - graph height, right, bottom)
    int y0 = 0; // the x axis
    int h = 0; // height of the y axis
    int yTop = 0; // top of the y axis
    int wA = 0; // length of the x axis
    int xEnd = 0; // right end of the x axis
};

GraphFrame ComputeGraphFrame(const Rect& rc, int graphHeight);

// The white strip with its blue frame, then the axes and their two ticks with
// the pen in force on entry.
void DrawGraphStripAndAxes(CDrawSurface& dc, const CDrawingResources& res, const GraphFrame& frame);

// The seven labels every graph carries, in drawing order.
struct GraphLabels
{
    const char* axisEnd; // centred under the right end of the x axis
    const char* axisTop; // left of the top of the y axis
    const char* axisBottom; // left of the origin
    const char* title; // centred over the strip, or at x = 15 when too wide
    const char* xCaption; // centred under the x axis
    const char* yCaption; // left of the y axis, halfway up
};

void DrawGraphLabels(CDrawSurface& dc, const GraphFrame& frame, const Rect& rc, const GraphLabels& labels);
