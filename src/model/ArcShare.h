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

// The share S(q) = 2 acos(q) / twoPi, for the cosine q of ArcShare, is
// bracketed by straight lines through a table, one piece for each third of
// -1..1. Near 1, where the arcs of all distant loci lie, S is steep in q but
// smooth in s = sqrt(1 - q) (acos(1 - s^2) = 2 asin(s / sqrt 2)), and 1 - q
// is exact there; near -1 likewise with s = sqrt(1 + q); in between S is
// smooth in q itself. Each interval of a piece holds the chord through its
// ends, a little beyond the interval so that the rounding of the variable
// cannot leave it. By the error of linear interpolation, the chord is off by
// at most w^2 / 8 times the largest |second derivative| over an interval of
// width w (each second derivative grows with |variable|, so it is largest at
// an end); that, and a margin of 1e-12 that is far above every rounding
// involved (the arc cosine within a unit in the last place, the share's two
// operations, the square root, the table's arc sines and the chord's
// arithmetic, all below 1e-14), go either side of the chord.
//
// Rounding never reverses an order, so sums of the bounds taken in the order
// of the sampling are never below (upper) or above (lower) the computed
// density itself.
class CArcShareBounds
{
public:
    static constexpr int INTERVALS = 256; // in each of the three pieces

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
        if (q >= 0.5)
            return m_near.At(std::sqrt(1.0 - q));
        if (q <= -0.5)
            return m_far.At(std::sqrt(1.0 + q));
        if (q != q)
            return {-HUGE_VAL, HUGE_VAL};
        return m_middle.At(q);
    }

private:
    struct Chord
    {
        double start; // of the interval, widened
        double value; // at start
        double slope;
        double error; // how far the share can lie off the chord
    };

    // Chords over [origin, origin + INTERVALS / scale).
    struct Piece
    {
        double origin;
        double scale;
        Chord chords[INTERVALS];

        ShareBounds At(double v) const
        {
            int i = static_cast<int>((v - origin) * scale);
            i = i < 0 ? 0 : i >= INTERVALS ? INTERVALS - 1 : i;
            const Chord& c = chords[i];
            const double mid = c.value + (v - c.start) * c.slope;
            return {mid - c.error, mid + c.error};
        }
    };

    template <typename Share, typename Curvature>
    static void Fill(Piece& piece, double origin, double width, Share share, Curvature curvature);

    double m_dTwoPi;
    double m_dWholeShare;
    Piece m_near; // q in 0.5 .. 1, by sqrt(1 - q)
    Piece m_middle; // q in -0.5 .. 0.5, by q
    Piece m_far; // q in -1 .. -0.5, by sqrt(1 + q)
};
