#include "model/ArcShare.h"

#include <algorithm>

namespace {

// Beyond each end of an interval by more than the rounding of q + 1 (at most
// 2^-53, since q + 1 < 2), and wider than the arc cosine's error (within a
// unit in the last place) by a factor of thousands.
constexpr double REACH = 0x1p-50;
constexpr double WIDEN = 0x1p-40;

} // namespace

CArcShareBounds::CArcShareBounds(double twoPi)
    : m_dTwoPi(twoPi)
    , m_dWholeShare(ArcShare(1.0, 4.0, 1.0, twoPi))
{
    // Interval i holds the q whose rounded q + 1 lies in [2i, 2i + 2) / INTERVALS;
    // the ends are exact in binary.
    for (int i = 0; i < INTERVALS; ++i) {
        const double left = -1.0 + 2.0 * i / INTERVALS;
        const double right = -1.0 + 2.0 * (i + 1) / INTERVALS;
        const double highArc = std::acos(std::max(-1.0, left - REACH)) * (1.0 + WIDEN);
        const double lowArc = std::acos(std::min(1.0, right + REACH)) * (1.0 - WIDEN);
        m_aBounds[i] = ShareBounds{2 * lowArc / twoPi, 2 * highArc / twoPi};
    }
}
