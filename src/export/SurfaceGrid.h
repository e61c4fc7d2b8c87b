#pragma once

#include <vector>

// The values the two loops of a sweep visit.
struct SurfaceGrid
{
    std::vector<double> angles; // outer loop: angle separations, fractions of a full circle
    std::vector<double> radii; // inner loop: radius separations, pixels or ratios
};

// The values of one loop of the sweep: from `low`, adding the step
// (high - low) / (increments - 1) after each pass by repeated addition,
// while the value is below high + step / 2. The half step makes the loop
// run exactly `increments` times with the last value at `high` up to
// rounding.
//
// Empty when the loop would not run exactly `increments` times: fewer than
// two increments, bounds that are not finite or not increasing, or a range
// so narrow next to its magnitude that adding the step loses it (the loop
// would then never end).
std::vector<double> SweepAxisValues(double low, double high, int increments);
