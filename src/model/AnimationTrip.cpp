#include "model/WhorlanModel.h"

namespace {

// A trip's elapsed time that lies past the end of a (shortened) trip is put
// back on that end, heading back: the next tick moves it inward as at any
// other turn. Within the trip, or a step beyond it after a normal turn, it
// keeps its value and direction.
void FitToTrip(long long& elapsedMs, bool& forward, int tripSeconds)
{
    const long long limit = static_cast<long long>(tripSeconds) * 1000;
    if (elapsedMs > limit) {
        elapsedMs = limit;
        forward = false;
    }
}

} // namespace

void CWhorlanModel::FitElapsedToTrips()
{
    FitToTrip(m_nAngleElapsedMs, m_bAngleForward, m_nAngleTripSeconds);
    FitToTrip(m_nRadiusElapsedMs, m_bRadiusForward, m_nRadiusTripSeconds);
}
