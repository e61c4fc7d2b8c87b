#include "SweepArguments.h"

#include "Arguments.h"

#include "export/SurfaceGrid.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>

std::vector<double> AxisValues(const char* name, std::pair<double, double> range, long long increments)
{
    std::vector<double> values = SweepAxisValues(range.first, range.second, static_cast<int>(increments));
    if (values.empty())
        ThrowArgumentError(name, NumberText(range.first) + ":" + NumberText(range.second) +
                                     " is too narrow to be swept in " + std::to_string(increments) + " increments");
    return values;
}

int JobCount(std::optional<long long> asked)
{
    if (asked)
        return static_cast<int>(*asked);
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(std::min<unsigned>(cores, MAX_SWEEP_JOBS)) : 1;
}

namespace {

std::string Between(double min, double max)
{
    return "between " + NumberText(min) + " and " + NumberText(max);
}

} // namespace

void CheckRangeBounds(const char* name, std::pair<double, double> range, const SliderRangeLimits& limits)
{
    const auto [low, high] = range;
    if (!std::isfinite(low) || !std::isfinite(high))
        ThrowArgumentError(name, "expected (low, high) with two finite numbers");
    if (low < limits.lowMin || low > limits.lowMax)
        ThrowArgumentError(name, "the low end must be " + Between(limits.lowMin, limits.lowMax));
    if (high < limits.highMin || high > limits.highMax)
        ThrowArgumentError(name, "the high end must be " + Between(limits.highMin, limits.highMax));
    if (!(low < high))
        ThrowArgumentError(name, "the low end must be less than the high end");
}
