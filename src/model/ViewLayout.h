#pragma once

#include "model/Rect.h"

class CViewState;

// Areas of the view for one client size, as the size handler divides it.
struct ViewLayout
{
    Rect client; // (0, 0, width, height)
    int patternWidth = 0;
    int patternHeight = 0; // at least 1
    int graphHeight = 0; // the graph strip as it fits, 0 when no graph shows
    int panelWidth = 0; // the fraction panel's width, whether shown or not
    Rect fractionPanel;
    int sliderRange = 0; // slider length in pixels = client width - slider margin
    int selectorLeft = 0; // where the fraction selector is placed
    int selectorTop = 0;
};

// Pure area arithmetic for a client of `width` x `height` pixels with the
// display switches, strip heights and margin of `model`.
ViewLayout ComputeViewLayout(const CViewState& model, int width, int height);

// The height of a graph strip in a client `height` pixels high: the graph
// height setting, cut to what leaves the pattern area at least one pixel
// high.
int GraphStripHeightFor(const CViewState& model, int height);
