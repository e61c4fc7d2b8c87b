#pragma once

#include "model/StillPattern.h"

#include <memory>

class CFractionControl;
class CWhorlanModel;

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

// The view as it stands on screen: the display switches, the pattern
// computed for the separations, the density graph sampled as a still view
// samples it (the sweep override cleared), and the fraction selector laid
// out and placed as the size handler builds it.
std::unique_ptr<CWhorlanModel> BuildStillView(const StillPatternSettings& pattern, const StillViewDrawing& drawing,
                                              CFractionControl& control);
