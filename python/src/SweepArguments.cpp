#include "SweepArguments.h"

#include "Arguments.h"

#include "export/SurfaceGrid.h"
#include "export/SweepRules.h"

#include <cmath>
#include <string>

std::vector<double> AxisValues(const char* name, std::pair<double, double> range, long long increments)
{
    std::vector<double> values = SweepAxisValues(range.first, range.second, static_cast<int>(increments));
    if (values.empty())
        ThrowArgumentError(name, NarrowRangeProblem(range.first, range.second, increments));
    return values;
}

int JobCount(std::optional<long long> asked)
{
    return SweepJobCount(asked ? static_cast<int>(*asked) : 0);
}

void CheckRangeBounds(const char* name, std::pair<double, double> range, const SliderRangeLimits& limits)
{
    const auto [low, high] = range;
    if (!std::isfinite(low) || !std::isfinite(high))
        ThrowArgumentError(name, "expected (low, high) with two finite numbers");
    if (std::string problem = SweptRangeProblem(low, high, limits); !problem.empty())
        ThrowArgumentError(name, problem);
}
