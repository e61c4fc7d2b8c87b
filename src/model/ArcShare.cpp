#include "model/ArcShare.h"

#include <algorithm>

namespace {

// Each interval is widened by this much at either end: far more than the
// rounding of the variable (q + 0.5, or a square root of at most 1) can move
// it.
constexpr double WIDEN = 1e-12;

// Far above every rounding between the exact share and the computed one,
// and in the chords themselves (see CArcShareBounds).
constexpr double MARGIN = 1e-12;

constexpr double PI = 3.141592653589793;
constexpr double SQRT_HALF = 0.7071067811865476;

// acos(1 - s^2) = 2 asin(s / sqrt 2); its second derivative in s is
// (s / sqrt 2) / (1 - s^2 / 2)^(3/2), growing with |s|.
double HalfChordArc(double s)
{
    return 2 * std::asin(s * SQRT_HALF);
}

double HalfChordCurvature(double s)
{
    const double x = std::fabs(s) * SQRT_HALF;
    return x / std::pow(1 - x * x, 1.5);
}

// acos(q) has second derivative -q / (1 - q^2)^(3/2), growing with |q|.
double ArcCurvature(double q)
{
    const double x = std::fabs(q);
    return x / std::pow(1 - x * x, 1.5);
}

} // namespace

template <typename Share, typename Curvature>
void CArcShareBounds::Fill(Piece& piece, double origin, double width, Share share, Curvature curvature)
{
    piece.origin = origin;
    piece.scale = INTERVALS / width;
    for (int i = 0; i < INTERVALS; ++i) {
        const double a = origin + width * i / INTERVALS - WIDEN;
        const double b = origin + width * (i + 1) / INTERVALS + WIDEN;
        const double fa = share(a);
        const double fb = share(b);
        const double steepest = curvature(std::max(std::fabs(a), std::fabs(b)));
        Chord& c = piece.chords[i];
        c.start = a;
        c.value = fa;
        c.slope = (fb - fa) / (b - a);
        // One part in a thousand more covers the rounding of this figure.
        c.error = (b - a) * (b - a) / 8 * steepest * 1.001 + MARGIN;
    }
}

CArcShareBounds::CArcShareBounds(double twoPi) : m_dTwoPi(twoPi), m_dWholeShare(ArcShare(1.0, 4.0, 1.0, twoPi))
{
    const double toShare = 2 / twoPi;
    // s runs to sqrt(1/2) in the outer pieces; the pieces reach a little
    // further so that no rounding falls off their ends.
    Fill(
        m_near, 0.0, 0.75, [toShare](double s) { return toShare * HalfChordArc(s); },
        [toShare](double s) { return toShare * HalfChordCurvature(s); });
    Fill(
        m_far, 0.0, 0.75, [toShare](double s) { return toShare * (PI - HalfChordArc(s)); },
        [toShare](double s) { return toShare * HalfChordCurvature(s); });
    Fill(
        m_middle, -0.5, 1.0, [toShare](double q) { return toShare * std::acos(q); },
        [toShare](double q) { return toShare * ArcCurvature(q); });
}
