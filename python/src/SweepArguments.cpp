#include "SweepArguments.h"

#include "Arguments.h"

#include "export/SurfaceGrid.h"

#include <algorithm>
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
    return cores > 0 ? static_cast<int>(std::min<unsigned>(cores, MAX_JOBS)) : 1;
}
