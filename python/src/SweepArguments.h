#pragma once

#include "model/InputLimits.h"

#include <optional>
#include <utility>
#include <vector>

// What the grid sweeps (surface, phase_map) share of their arguments.

// The bounds of a swept range, as the command line checks them: "NAME:
// the low end must be between 0 and 0.999" and so on.
void CheckRangeBounds(const char* name, std::pair<double, double> range, const SliderRangeLimits& limits);

// The values one axis visits for `range` in `increments` values; throws
// std::invalid_argument, led by `name`, when the range is too narrow for
// them to differ.
std::vector<double> AxisValues(const char* name, std::pair<double, double> range, long long increments);

// The threads asked for, or one per processor.
int JobCount(std::optional<long long> asked);
