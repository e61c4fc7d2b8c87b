#include "growth/InhibitionEnergy.h"

#include "growth/TurnTrig.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double FOUR_PI = 2.0 * GROWTH_TWO_PI;
constexpr double EIGHT_PI_SQUARED = 2.0 * GROWTH_TWO_PI * GROWTH_TWO_PI;
// Intervals the search starts from: enough that the valleys between the
// nearest sources are apart, which (rho - 1) / 2 pi of a turn measures.
constexpr int LEAST_START_INTERVALS = 16;
constexpr int MOST_START_INTERVALS = 4096;
// Below this width (turns) an interval is taken as a point: the angles
// around it differ only in their last bits.
constexpr double LEAST_WIDTH = 1e-14;
// What rounding may have taken off the sums of a bound, relative.
constexpr double BOUND_SLACK = 1e-12;
// Far more than a bracketed Newton search needs to reach rounding.
constexpr int MOST_NEWTON_STEPS = 200;

} // namespace

CInhibitionEnergy::CInhibitionEnergy(double exponent, std::vector<EnergySource> sources)
    : m_dExponent(exponent), m_dHalf(exponent / 2.0), m_sources(std::move(sources))
{}

double CInhibitionEnergy::PowerOfSquare(double squared) const
{
    // The common exponent without a library power.
    if (m_dExponent == 3.0)
        return 1.0 / (squared * std::sqrt(squared));
    return std::pow(squared, -m_dHalf);
}

EnergyValue CInhibitionEnergy::At(double turns) const
{
    const TurnCosSin point = CosSinOfTurns(turns);
    EnergyValue value;
    for (const EnergySource& source : m_sources) {
        const double dx = point.cos - source.x;
        const double dy = point.sin - source.y;
        const double squared = dx * dx + dy * dy;
        const double term = PowerOfSquare(squared);
        const double ratio = FOUR_PI * (source.x * point.sin - source.y * point.cos) / squared;
        const double bend = EIGHT_PI_SQUARED * (source.x * point.cos + source.y * point.sin) / squared;
        value.energy += term;
        value.slope -= m_dHalf * term * ratio;
        value.curvature += m_dHalf * term * ((m_dHalf + 1.0) * ratio * ratio - bend);
    }
    return value;
}

double CInhibitionEnergy::Energy(double turns) const
{
    const TurnCosSin point = CosSinOfTurns(turns);
    double energy = 0.0;
    for (const EnergySource& source : m_sources) {
        const double dx = point.cos - source.x;
        const double dy = point.sin - source.y;
        energy += PowerOfSquare(dx * dx + dy * dy);
    }
    return energy;
}

CInhibitionEnergy::IntervalBounds CInhibitionEnergy::Bound(const Interval& interval) const
{
    ++m_nVisited;
    const double mid = 0.5 * (interval.low + interval.high);
    const double half = 0.5 * (interval.high - interval.low);
    const double reach = GROWTH_TWO_PI * half; // radians either side
    const bool wide = reach >= GROWTH_TWO_PI / 4.0;
    const double cosReach = wide ? -1.0 : std::cos(reach);
    const double sinReach = wide ? 1.0 : std::sin(reach);
    const TurnCosSin point = CosSinOfTurns(mid);

    double energy = 0.0;
    double slope = 0.0;
    double farthest = 0.0; // each term at its smallest
    double curvatureLower = 0.0;
    double curvatureSize = 0.0;
    for (const EnergySource& source : m_sources) {
        const double rho = source.rho;
        const double dx = point.cos - source.x;
        const double dy = point.sin - source.y;
        const double squared = dx * dx + dy * dy;
        const double term = PowerOfSquare(squared);
        energy += term;
        slope -= m_dHalf * term * FOUR_PI * (source.x * point.sin - source.y * point.cos) / squared;

        // The cosine of the angle between the point and the source, over
        // the interval: cos(a + t) = cos a cos t - sin a sin t, |t| <= reach.
        double low = -1.0;
        double high = 1.0;
        if (!wide) {
            const double c = (source.x * point.cos + source.y * point.sin) / rho;
            const double s = std::fabs(source.x * point.sin - source.y * point.cos) / rho;
            low = std::max(-1.0, std::min(c * cosReach, c) - s * sinReach - 1e-15);
            high = std::min(1.0, std::max(c * cosReach, c) + s * sinReach + 1e-15);
        }
        // The squared distance falls as the cosine rises.
        const double nearSquared = (rho - 1.0) * (rho - 1.0) + 2.0 * rho * (1.0 - high);
        const double farSquared = (rho - 1.0) * (rho - 1.0) + 2.0 * rho * (1.0 - low);
        const double farTerm = PowerOfSquare(farSquared);
        farthest += farTerm;

        // The term's curvature is 8 pi^2 h rho D^(-h-2) Q(c) with the
        // concave Q(c) = 2 (h + 1) rho - (1 + rho^2) c - 2 h rho c^2.
        auto q = [&](double c) {
            return 2.0 * (m_dHalf + 1.0) * rho - (1.0 + rho * rho) * c - 2.0 * m_dHalf * rho * c * c;
        };
        const double qLeast = std::min(q(low), q(high));
        const double power = qLeast >= 0.0 ? farTerm / (farSquared * farSquared)
                                           : PowerOfSquare(nearSquared) / (nearSquared * nearSquared);
        const double bound = EIGHT_PI_SQUARED * m_dHalf * rho * qLeast * power;
        curvatureLower += bound;
        curvatureSize += std::fabs(bound);
    }
    curvatureLower -= BOUND_SLACK * curvatureSize;

    // The least of energy + slope t + curvatureLower t^2 / 2 over |t| <= half.
    double taylor;
    if (curvatureLower > 0.0 && std::fabs(slope) < curvatureLower * half) {
        taylor = energy - slope * slope / (2.0 * curvatureLower);
    } else {
        const double ends = 0.5 * curvatureLower * half * half;
        taylor = std::min(energy - slope * half + ends, energy + slope * half + ends);
    }
    IntervalBounds bounds;
    bounds.lower = std::max(farthest, taylor) - BOUND_SLACK * energy;
    bounds.curvatureLower = curvatureLower;
    bounds.midEnergy = energy;
    return bounds;
}

bool CInhibitionEnergy::ValleyMinimum(double low, double high, EnergyMinimum& minimum) const
{
    // Where the energy falls out of the interval, the least value lies in
    // the neighbour beyond that end, and is found there (or the neighbour
    // was dropped, being higher than the best).
    const EnergyValue left = At(low);
    if (left.slope >= 0.0) {
        minimum = {low, left.energy};
        return left.slope == 0.0;
    }
    const EnergyValue right = At(high);
    if (right.slope <= 0.0) {
        minimum = {high, right.energy};
        return right.slope == 0.0;
    }

    // The slope rises through zero once: Newton's steps on it, kept inside
    // the bracket, halving it where a step would leave. The bottom is where
    // the slope changes sign, not the least value met on the way: at the
    // bottom of a flat valley the energy changes by less than its rounding
    // over some 1e-8 turn, which the slope still tells apart, and picking
    // among such points by their rounded values would scatter the newborn
    // over that span, drowning a small asymmetry of the pattern that ought
    // to grow (such as the push off the mirror line, see InhibitionModel.h).
    double t = 0.5 * (low + high);
    EnergyValue v = At(t);
    for (int step = 0; step < MOST_NEWTON_STEPS && v.slope != 0.0; ++step) {
        if (v.slope < 0.0)
            low = t;
        else
            high = t;
        double next = v.curvature > 0.0 ? t - v.slope / v.curvature : 0.5 * (low + high);
        if (!(next > low && next < high))
            next = 0.5 * (low + high);
        if (next == t || high - low <= 4.0 * std::numeric_limits<double>::epsilon())
            break;
        t = next;
        v = At(t);
    }
    minimum = {t, v.energy};
    return true;
}

EnergyMinimum CInhibitionEnergy::GlobalMinimum() const
{
    m_nVisited = 0;
    double nearest = std::numeric_limits<double>::infinity();
    for (const EnergySource& source : m_sources)
        nearest = std::min(nearest, source.rho);
    int count = LEAST_START_INTERVALS;
    if (std::isfinite(nearest)) {
        const double wanted = std::ceil(4.0 / (nearest - 1.0));
        while (count < MOST_START_INTERVALS && count < wanted)
            count *= 2;
    }

    std::vector<Interval> current;
    for (int i = 0; i < count; ++i)
        current.push_back({static_cast<double>(i) / count, static_cast<double>(i + 1) / count});

    struct Kept
    {
        Interval interval;
        double lower;
        bool convex;
    };
    std::vector<Kept> kept;
    double best = std::numeric_limits<double>::infinity();
    std::vector<IntervalBounds> bounds;
    std::vector<Interval> next;
    while (!current.empty()) {
        bounds.clear();
        for (const Interval& interval : current) {
            bounds.push_back(Bound(interval));
            best = std::min(best, bounds.back().midEnergy);
        }
        next.clear();
        const double cut = best * (1.0 + TIE_TOLERANCE);
        for (std::size_t i = 0; i < current.size(); ++i) {
            const Interval& interval = current[i];
            if (bounds[i].lower > cut)
                continue;
            if (bounds[i].curvatureLower > 0.0) {
                kept.push_back({interval, bounds[i].lower, true});
            } else if (interval.high - interval.low < LEAST_WIDTH) {
                kept.push_back({interval, bounds[i].lower, false});
            } else {
                const double mid = 0.5 * (interval.low + interval.high);
                next.push_back({interval.low, mid});
                next.push_back({mid, interval.high});
            }
        }
        current.swap(next);
    }

    // Each kept interval's own least value; the least of them is the
    // global minimum.
    std::vector<EnergyMinimum> candidates;
    const double cut = best * (1.0 + TIE_TOLERANCE);
    for (const Kept& k : kept) {
        if (k.lower > cut)
            continue;
        if (k.convex) {
            EnergyMinimum valley;
            if (ValleyMinimum(k.interval.low, k.interval.high, valley))
                candidates.push_back(valley);
        } else {
            const double mid = 0.5 * (k.interval.low + k.interval.high);
            candidates.push_back({mid, Energy(mid)});
        }
    }
    if (candidates.empty()) {
        // Rounding alone can leave every valley's bottom on an end whose
        // slope points away; the best point seen stands for it.
        for (const Kept& k : kept) {
            const double mid = 0.5 * (k.interval.low + k.interval.high);
            candidates.push_back({mid, Energy(mid)});
        }
    }
    double least = std::numeric_limits<double>::infinity();
    for (EnergyMinimum& c : candidates) {
        if (c.turns >= 1.0)
            c.turns -= 1.0;
        least = std::min(least, c.energy);
    }
    EnergyMinimum chosen{0.0, least};
    bool found = false;
    for (const EnergyMinimum& c : candidates) {
        if (c.energy <= least * (1.0 + TIE_TOLERANCE) && (!found || c.turns < chosen.turns)) {
            chosen = c;
            found = true;
        }
    }
    return chosen;
}
