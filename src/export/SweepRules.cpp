#include "export/SweepRules.h"

#include "export/NumberText.h"

#include <algorithm>
#include <thread>

namespace {

std::string Between(double min, double max)
{
    return "between " + PlainNumberText(min) + " and " + PlainNumberText(max);
}

} // namespace

std::string SweptRangeProblem(double low, double high, const SliderRangeLimits& limits)
{
    if (low < limits.lowMin || low > limits.lowMax)
        return "the low end must be " + Between(limits.lowMin, limits.lowMax);
    if (high < limits.highMin || high > limits.highMax)
        return "the high end must be " + Between(limits.highMin, limits.highMax);
    if (!(low < high))
        return "the low end must be less than the high end";
    return {};
}

std::string NarrowRangeProblem(double low, double high, long long increments)
{
    return ShortestNumberText(low) + ':' + ShortestNumberText(high) + " is too narrow to be swept in " +
           std::to_string(increments) + " increments";
}

int SweepJobCount(int asked)
{
    if (asked > 0)
        return asked;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(std::min<unsigned>(cores, MAX_SWEEP_JOBS)) : 1;
}
