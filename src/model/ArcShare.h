#pragma once

#include <cmath>

// Share of a sampling circle of radius d (about the pattern centre) that lies
// inside the circle of a locus at distance r with radius R, as a fraction of
// a full turn, using the stored full circle `twoPi`.
//
// Inside the crossing range this is the law-of-cosines arc. The run of loci
// that sampling visits can also hold circles the sampling circle does not
// cross (it lies wholly inside or misses), circles of no size, and a locus on
// the centre, where the arc formula has no value; those get their true share.
inline double ArcShare(double r, double R, double d, double twoPi)
{
    if (!(R > 0.0))
        return 0.0;
    if (r == 0.0)
        return d < R ? 1.0 : 0.0;
    const double q = (r * r + d * d - R * R) / (r * d * 2);
    // Outside -1..1 the arc is the whole sampling circle or none of it; the
    // arc cosine of the clamped value is known exactly, so skip the call.
    if (q <= -1.0)
        return 2 * 3.141592653589793 / twoPi;
    if (q >= 1.0)
        return 0.0;
    return 2 * std::acos(q) / twoPi;
}

// Bounds on ArcShare as computed, to the bit, found without the arc cosine.
struct ShareBounds
{
    double low;
    double high;
};

// Every arc share lies between the bounds of its interval of the cosine q:
// the arc cosine only falls as q grows, so the value at an interval's left
// end bounds every arc of the interval from above, the value at its right
// end from below. The end values are taken a little beyond the interval
// (q + 1 is rounded before its interval is chosen) and widened by far more
// than the arc cosine's rounding; the share's own arithmetic (times 2, over
// the full circle) is done exactly as in ArcShare, and rounding never
// reverses an order, so the bounds hold for the computed shares themselves.
// Sums taken in the same order keep the order too: a sum of upper bounds is
// never below the computed density, a sum of lower bounds never above.
class CArcShareBounds
{
public:
    static constexpr int INTERVALS = 2048;

    // The bounds for the full circle `twoPi`.
    explicit CArcShareBounds(double twoPi);

    double TwoPi() const { return m_dTwoPi; }

    ShareBounds Bound(double r, double R, double d) const
    {
        if (!(R > 0.0))
            return {0.0, 0.0};
        if (r == 0.0) {
            const double share = d < R ? 1.0 : 0.0;
            return {share, share};
        }
        const double q = (r * r + d * d - R * R) / (r * d * 2);
        if (q <= -1.0)
            return {m_dWholeShare, m_dWholeShare};
        if (q >= 1.0)
            return {0.0, 0.0};
        return ForCosine(q);
    }

    // The bounds on 2 * acos(q) / twoPi for a q strictly between -1 and 1
    // (and infinitely wide ones for a q that is not a number).
    ShareBounds ForCosine(double q) const
    {
        if (q != q)
            return {-HUGE_VAL, HUGE_VAL};
        int interval = static_cast<int>((q + 1.0) * (INTERVALS / 2));
        if (interval >= INTERVALS)
            interval = INTERVALS - 1;
        return m_aBounds[interval];
    }

private:
    double m_dTwoPi;
    double m_dWholeShare;
    ShareBounds m_aBounds[INTERVALS];
};
