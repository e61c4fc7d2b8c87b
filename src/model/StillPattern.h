#pragma once

#include <string>

class CWhorlanModel;

// What makes one still pattern: the two separations and the view it is
// computed for.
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

// Sets the display switches, lays out the view of the client size and
// computes the pattern for the two separations, taken as a surface-plot
// sweep point takes them (the sweep override is left set).
void ComputeStillPattern(const StillPatternSettings& settings, CWhorlanModel& model);
