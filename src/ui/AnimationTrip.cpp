#include "ui/AnimationTrip.h"

void FitElapsedToTrip(long long& elapsedMs, bool& forward, int tripSeconds)
{
    const long long limit = static_cast<long long>(tripSeconds) * 1000;
    if (elapsedMs > limit) {
        elapsedMs = limit;
        forward = false;
    }
}
