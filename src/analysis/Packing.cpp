#include "analysis/Packing.h"

#include <cmath>

PackingSummary MeasurePacking(const Locus* loci, int count, double stopDistance)
{
    // Both areas carry the same factor pi, which cancels.
    PackingSummary result;
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        if (!(loci[i].distance <= stopDistance))
            continue;
        if (loci[i].radius > 0.0)
            sum += loci[i].radius * loci[i].radius;
        else
            ++result.overlapping;
    }
    result.fraction = stopDistance > 0.0 ? sum / (stopDistance * stopDistance) : std::nan("");
    return result;
}
