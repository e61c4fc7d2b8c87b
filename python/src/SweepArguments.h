#pragma once

#include <optional>
#include <utility>
#include <vector>

// What the grid sweeps (surface, phase_map) share of their arguments.

constexpr long long MAX_JOBS = 1024;

// The values one axis visits for `range` in `increments` values; throws
// std::invalid_argument, led by `name`, when the range is too narrow for
// them to differ.
std::vector<double> AxisValues(const char* name, std::pair<double, double> range, long long increments);

// The threads asked for, or one per processor.
int JobCount(std::optional<long long> asked);
