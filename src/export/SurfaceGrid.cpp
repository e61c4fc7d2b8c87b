#include "export/SurfaceGrid.h"

#include <cmath>

std::vector<double> SweepAxisValues(double low, double high, int increments)
{
    if (increments < 2 || !std::isfinite(low) || !std::isfinite(high) || !(low < high))
        return {};

    const double step = (high - low) / (increments - 1);
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(increments));
    // One pass more than asked for shows a loop that overruns (or stalls)
    // without running it to its end.
    for (double value = low; value < high + step / 2; value = value + step) {
        if (static_cast<int>(values.size()) == increments)
            return {};
        values.push_back(value);
    }
    if (static_cast<int>(values.size()) != increments)
        return {};
    return values;
}
