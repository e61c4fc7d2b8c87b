#pragma once

#include "model/InputLimits.h"

#include <string>

// The rules every way into a sweep (the command line, the Python module)
// applies to what it is asked, in the same words.

// Why `low`..`high` is refused as a swept range within `limits` ("the low end
// must be between 0 and 0.999" and the like); empty when it is accepted.
std::string SweptRangeProblem(double low, double high, const SliderRangeLimits& limits);

// "LOW:HIGH is too narrow to be swept in N increments": why a range whose
// ends are accepted still gives no axis (see SweepAxisValues).
std::string NarrowRangeProblem(double low, double high, long long increments);

// The threads for a sweep: `asked`, or for 0 one per processor (at most
// MAX_SWEEP_JOBS).
int SweepJobCount(int asked);
