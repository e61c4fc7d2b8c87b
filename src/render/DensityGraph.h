#pragma once

#include "model/Rect.h"

class CDrawSurface;
class CPatternEngine;
class CViewState;
struct CDrawingResources;

// The density table against the sample index, in the graph strip at the
// bottom of `rc`: density 0 on the x axis, 1 at the top of the y axis.
void DrawDensityGraph(CDrawSurface& dc, const CViewState& view, const CPatternEngine& pattern,
                      const CDrawingResources& res, const Rect& rc);
