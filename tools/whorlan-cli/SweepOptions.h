#pragma once

#include "export/SurfaceGrid.h"
#include "model/InputLimits.h"

#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
} // namespace CLI

// The options of the commands that sweep both separations over a grid
// (surface, phase-map), read and checked the same way for each.

// NAME LOW:HIGH: two numbers (see ParseNumber), each end within its limits
// and the low end below the high end. The help text is `description`
// followed by the accepted ends and, unless the option is required, the
// default (the values low and high hold).
CLI::Option* AddRangeOption(CLI::App& command, const std::string& name, const std::string& description,
                            SliderRangeLimits limits, double& low, double& high, bool required);

// --jobs N, 1 to MAX_SWEEP_JOBS; 0 is left for "one per processor".
CLI::Option* AddJobsOption(CLI::App& command, int& jobs);

// The grid both sweeping commands take: --angle-range, --radius-range and
// the increments of each.
struct SweptGridOptions
{
    double angleLow = 0.0;
    double angleHigh = 1.0;
    double radiusLow = 0.1;
    double radiusHigh = 1.0;
    int angleIncrements = 10;
    int radiusIncrements = 10;
};

// The swept values of both axes, or why a range cannot be swept in that many
// steps (one line naming its option, for BadUsage); empty when both can.
std::string MakeGrid(const SweptGridOptions& options, SurfaceGrid& grid);
