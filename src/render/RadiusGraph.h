#pragma once

#include "model/Rect.h"

class CDrawSurface;
class CPatternEngine;
class CViewState;
struct CDrawingResources;

// Circle radius of each graphed locus against its place in the sequence, in
// the graph strip at the bottom of `rc`. Updates the model's graph range.
void DrawRadiusGraph(CDrawSurface& dc, CViewState& view, const CPatternEngine& pattern, const CDrawingResources& res,
                     const Rect& rc);
