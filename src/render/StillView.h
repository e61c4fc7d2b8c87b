#pragma once

#include "model/PatternEngine.h"
#include "model/StillPattern.h"
#include "model/ViewState.h"

#include <memory>

class CFractionControl;

// What the view paints besides the pattern's own settings.
struct StillViewDrawing
{
    bool numbers = false;
    int connect = -1; // interval of connecting lines; -1 = no lines
    bool bonds = true;
    int samples = 200;
    int percent = 100;
    bool prime = false;
};

// A view as it stands on screen, without a window: what it shows and the
// pattern it shows, for a picture or a printout.
struct StillView
{
    StillPatternSettings settings;
    CViewState view;
    CPatternEngine pattern;

    // Computes the pattern again in the view's current working area (after
    // the printed square replaced the screen's), for the settings'
    // separations; the connection interval is cut to the pattern as the
    // window cuts it.
    void Recompute();
};

// The display switches, the pattern computed for the separations (painting
// samples the density as on screen), and the fraction selector laid out and
// placed as the size handler builds it. A pattern in model units is drawn
// alone, in a view of ModelUnitPictureSide without strips or panel (which
// must not exceed MAX_CLIENT_SIDE).
std::unique_ptr<StillView> BuildStillView(const StillPatternSettings& pattern, const StillViewDrawing& drawing,
                                          CFractionControl& control);
