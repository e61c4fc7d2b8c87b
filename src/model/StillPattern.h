#pragma once

#include "model/PatternInputs.h"

#include <string>

class CViewState;

// What makes one still pattern: the two separations and the view it is
// computed for. The command line, the Python module, the still pictures and
// the tests all describe a pattern with this one record.
struct StillPatternSettings
{
    double angle = 0.0; // fraction of a full circle
    double radius = 0.1; // pixels (arithmetic) or growth ratio (geometric)
    bool arithmetic = false;
    int width = 627;
    int height = 479;
    bool sliders = true;
    std::string graph = "density"; // density, radius or none
    bool fractionPanel = false;
};

// Sets the view's display switches and progression and lays it out for the
// client size; computes nothing.
void ApplyStillView(const StillPatternSettings& settings, CViewState& view);

// The pattern's inputs in a view laid out by ApplyStillView: its centre and
// stop distance with the settings' separations.
PatternInputs StillPatternInputs(const CViewState& view, const StillPatternSettings& settings);

// The same for the view the settings describe.
PatternInputs StillPatternInputs(const StillPatternSettings& settings);

// The inputs of the view the settings describe with the control panel's
// ranges and both sliders at position 0, as the view derives them: the
// pattern a fresh window shows before the user touches anything. The
// settings' separations are not used.
PatternInputs LowSliderPatternInputs(const StillPatternSettings& settings, double angleLow, double angleHigh,
                                     double radiusLow, double radiusHigh);
