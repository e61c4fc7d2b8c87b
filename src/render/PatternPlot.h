#pragma once

class CDrawSurface;
class CFractionControl;
class CPatternEngine;
class CViewState;
struct CDrawingResources;

// Paints everything the view draws itself, from the current tables: a white
// client area, the locus marks (circles, connecting lines, bonds, numbers),
// the graph strip, the slider strip's frame and texts and the fraction panel.
// The child controls are separate widgets and are not drawn here.
//
// While the density graph is shown the pattern's density is sampled first,
// unless `density` says the table is to be drawn as computed (a sweep shows
// each point's own sampling). When the view is printing, m_rcClient is the printed square
// and the surface is one page of it: the whole view is drawn moved by minus
// the page offset, so each page shows its own part of the square. Drawing
// that falls outside the page is left to the target to clip.
enum class DensityTable { Resample, AsComputed };
void PaintPatternPlot(CDrawSurface& dc, CViewState& view, CPatternEngine& pattern, const CDrawingResources& res,
                      CFractionControl* fractionControl, DensityTable density = DensityTable::Resample);
