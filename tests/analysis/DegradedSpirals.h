#pragma once

#include "analysis/Delaunay.h"
#include "analysis/ParastichyPair.h"

#include "PointFixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <utility>
#include <vector>

// Flower heads whose answer is known: Vogel spirals at chosen divergences,
// one of two points per node, spoilt the ways a measured head is (seeds moved,
// lost, or stray points taken for seeds), with the contact pair that lattice
// theory gives at every distance. The measurement of points is scored
// against them (PointsAccuracy.h).

// Divergences (turns per node). The three noble ones are [0; 2, 1, 1, ...]
// (Fibonacci pairs), [0; 3, 1, 1, ...] (Lucas pairs) and [0; 4, 1, 1, ...]
// (pairs 5, 9, 14, 23, ...), so that a pair table learnt from the golden
// angle alone fails on the others.
constexpr double GOLDEN_DIVERGENCE = 2.0 - std::numbers::phi;
constexpr double LUCAS_DIVERGENCE = 1.0 / (2.0 + std::numbers::phi);
constexpr double ACCESSORY_DIVERGENCE = 1.0 / (3.0 + std::numbers::phi);

// A pattern of nodes k = 1, 2, ... at distance sqrt(k) and angle 2 pi
// `divergence` k, each node holding `jugacy` points evenly spaced around the
// centre. One point per node is Vogel's spiral.
struct SpiralPattern
{
    const char* name = "";
    double divergence = 0.0;
    int jugacy = 1;
};

// The heads the measurement must read: three noble divergences and a
// bijugate head (two points per node, half the golden divergence between
// nodes, so double Fibonacci pairs).
inline std::vector<SpiralPattern> NoblePatterns()
{
    return {{"golden", GOLDEN_DIVERGENCE, 1},
            {"Lucas", LUCAS_DIVERGENCE, 1},
            {"1/(3+phi)", ACCESSORY_DIVERGENCE, 1},
            {"bijugate", GOLDEN_DIVERGENCE / 2.0, 2}};
}

// Rational divergences: the points lie on radial rows (5 and 20 of them), a
// lattice whose pair is (2, 5) and (3, 20) only by a hair (see TruthAcross).
inline std::vector<SpiralPattern> RationalPatterns()
{
    return {{"2/5", 2.0 / 5.0, 1}, {"7/20", 7.0 / 20.0, 1}};
}

// `count` points (count / jugacy nodes), node by node and within a node
// by angle, so that point i belongs to node i / jugacy + 1.
inline std::vector<PlanePoint> PerfectSpiral(const SpiralPattern& pattern, int count)
{
    if (pattern.jugacy == 1)
        return VogelSpiral(pattern.divergence, count);
    std::vector<PlanePoint> points;
    const int nodes = count / pattern.jugacy;
    for (int k = 1; k <= nodes; ++k) {
        const double r = std::sqrt(static_cast<double>(k));
        for (int j = 0; j < pattern.jugacy; ++j) {
            const double a =
                2.0 * std::numbers::pi * (pattern.divergence * k + static_cast<double>(j) / pattern.jugacy);
            points.push_back({r * std::cos(a), r * std::sin(a)});
        }
    }
    return points;
}

// How a head is spoilt, each as a share: `jitter` of each point's distance to
// its nearest neighbour in the perfect set (the point moves that far at most,
// in a uniformly random direction, by a distance uniform from zero: see
// Jittered), `missing` of the points dropped, and `extra` of them added as
// stray points uniformly over the disc the perfect set covers.
struct Degradation
{
    double jitter = 0.0;
    double missing = 0.0;
    double extra = 0.0;

    bool None() const { return jitter == 0.0 && missing == 0.0 && extra == 0.0; }
};

// The perfect set spoilt in the order a head is measured: every seed placed
// a little off, then some lost, then strays added. The same seed gives the
// same set. The kept points keep their order and the strays come last, so
// that a test can tell which is which; the analysis does not care for order.
inline std::vector<PlanePoint> Degraded(const std::vector<PlanePoint>& perfect, const Degradation& degradation,
                                        std::uint64_t seed)
{
    std::vector<PlanePoint> points =
        degradation.jitter > 0.0 ? Jittered(perfect, degradation.jitter, 4 * seed + 1) : perfect;

    const auto share = [&perfect](double s) {
        return static_cast<std::size_t>(std::lround(s * static_cast<double>(perfect.size())));
    };
    const std::size_t dropped = std::min(share(degradation.missing), points.size());
    if (dropped > 0) {
        // The first `dropped` places of a partial shuffle of the indices.
        CSplitMix random(4 * seed + 2);
        std::vector<std::size_t> index(points.size());
        for (std::size_t i = 0; i < index.size(); ++i)
            index[i] = i;
        std::vector<bool> lost(points.size(), false);
        for (std::size_t i = 0; i < dropped; ++i) {
            const std::size_t left = index.size() - i;
            const std::size_t j =
                i + std::min(left - 1, static_cast<std::size_t>(random.Next() * static_cast<double>(left)));
            std::swap(index[i], index[j]);
            lost[index[i]] = true;
        }
        std::vector<PlanePoint> kept;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (!lost[i])
                kept.push_back(points[i]);
        }
        points = std::move(kept);
    }

    const std::size_t strays = share(degradation.extra);
    if (strays > 0) {
        double reach = 0.0;
        for (const PlanePoint& p : perfect)
            reach = std::max(reach, std::hypot(p.x, p.y));
        CSplitMix random(4 * seed + 3);
        for (std::size_t i = 0; i < strays; ++i) {
            // The square root spreads them evenly over the area, not the radius.
            const double r = reach * std::sqrt(random.Next());
            const double a = 2.0 * std::numbers::pi * random.Next();
            points.push_back({r * std::cos(a), r * std::sin(a)});
        }
    }
    return points;
}

// ---------------------------------------------------------------------------
// The truth. In conformal coordinates (u = angle / 2 pi in turns, v = ln r /
// 2 pi) the pattern about node t is locally the lattice spanned by (1 / J, 0)
// (the J points of a node) and (d, h) (the step to the next node), where h is
// the derivative of v at t: d(ln sqrt(t)) / dt / 2 pi = 1 / (4 pi t). The map
// keeps angles and local proportions, so the shortest vectors of this lattice
// are the shortest steps between seeds in the plane. A vector k nodes long
// rises k h, and the lattice's covolume is h / J, so it is the step of a
// family of J |k| parastichies.

// A lattice vector a (1 / J, 0) + k (d, h), kept by its integer coefficients
// so that it can be recomputed exactly at every step of the reduction.
struct ConformalVector
{
    long long a = 0;
    long long k = 0;
    double u = 0.0; // turns
    double v = 0.0;

    double Norm() const { return u * u + v * v; }
};

struct LatticeTruth
{
    // The parastichy counts of the Gauss-reduced basis, m <= n: the contact
    // pair.
    ParastichyPair pair;
    // The count of the shorter of the basis' sum and difference: the family
    // that takes the longer basis vector's place at the next branch.
    int third = 0;
    int jugacy = 1;
    // The three vectors' lengths (conformal, in turns), shortest first.
    double first = 0.0;
    double second = 0.0;
    double thirdLength = 0.0;
    // The pair on the other side of that branch: the shortest vector's count
    // with the third's.
    ParastichyPair beyond;
};

inline ConformalVector MakeConformalVector(long long a, long long k, double divergence, int jugacy, double rise)
{
    return {a, k, static_cast<double>(a) / jugacy + static_cast<double>(k) * divergence, static_cast<double>(k) * rise};
}

inline ParastichyPair OrderedPair(long long x, long long y)
{
    const int m = static_cast<int>(std::min(std::llabs(x), std::llabs(y)));
    const int n = static_cast<int>(std::max(std::llabs(x), std::llabs(y)));
    return {m, n};
}

// Lagrange-Gauss reduction of the lattice of divergence `divergence` (turns
// per node), `jugacy` points per node and rise `rise` per node.
inline LatticeTruth ReduceSpiralLattice(double divergence, int jugacy, double rise)
{
    const auto make = [&](long long a, long long k) { return MakeConformalVector(a, k, divergence, jugacy, rise); };
    ConformalVector x = make(1, 0);
    ConformalVector y = make(0, 1);
    if (y.Norm() < x.Norm())
        std::swap(x, y);
    // Each pass shortens the longer vector strictly; the bound only guards
    // against a rise so small that rounding stalls it.
    for (int pass = 0; pass < 256; ++pass) {
        const long long mu = std::llround((x.u * y.u + x.v * y.v) / x.Norm());
        y = make(y.a - mu * x.a, y.k - mu * x.k);
        if (y.Norm() >= x.Norm())
            break;
        std::swap(x, y);
    }
    const ConformalVector sum = make(x.a + y.a, x.k + y.k);
    const ConformalVector difference = make(x.a - y.a, x.k - y.k);
    const ConformalVector& third = sum.Norm() <= difference.Norm() ? sum : difference;

    LatticeTruth truth;
    truth.pair = OrderedPair(jugacy * x.k, jugacy * y.k);
    truth.third = static_cast<int>(std::llabs(jugacy * third.k));
    truth.jugacy = jugacy;
    truth.first = std::sqrt(x.Norm());
    truth.second = std::sqrt(y.Norm());
    truth.thirdLength = std::sqrt(third.Norm());
    truth.beyond = OrderedPair(jugacy * x.k, jugacy * third.k);
    return truth;
}

// The rise per node of a Vogel pattern at node t: v = ln sqrt(t) / 2 pi.
inline double VogelRise(double node)
{
    return 1.0 / (4.0 * std::numbers::pi * node);
}

// Node t sits at distance sqrt(t) whatever the jugacy.
inline double NodeAtDistance(double distance)
{
    return distance * distance;
}

inline LatticeTruth VogelTruth(const SpiralPattern& pattern, double node)
{
    return ReduceSpiralLattice(pattern.divergence, pattern.jugacy, VogelRise(node));
}

// The divergence a measurement should report, in turns: the angle between
// successive nodes, folded as the analysis folds it into [0, 1/2]. With J
// points per node the nodes' divergence is only defined up to a multiple of
// 1 / J (the points of a node are alike) and up to a mirror image, so it is
// folded into [0, 1 / 2J]: 68.75 degrees for the bijugate golden head, the
// angle a botanist measures between successive pairs, not 137.5 degrees.
inline double TrueDivergence(const SpiralPattern& pattern)
{
    const double period = 1.0 / pattern.jugacy;
    const double d = pattern.divergence - period * std::floor(pattern.divergence / period);
    return std::min(d, period - d);
}

// How near a branch an annulus may come and still be scored: in node index
// (the rise scales with it), and in the third vector's length over the
// second's.
constexpr double BRANCH_MARGIN = 0.05;

// What an annulus of a pattern (distances from the true centre) should show.
struct AnnulusTruth
{
    // At the annulus' middle node (the geometric mean of its ends).
    LatticeTruth truth;
    // The pair is the same at every node across the annulus.
    bool constant = false;
    // Within BRANCH_MARGIN of an end of the annulus (in node index) the pair
    // changes, or somewhere there the third vector is less than
    // BRANCH_MARGIN longer than the second. At the border of two regions of
    // the Van Iterson diagram the third vector is exactly as long as the
    // second, and a jittered or slightly off-centre lattice so near it may
    // show either pair: near a branch, a right count cannot be told from a
    // lucky one. Rational divergences sit on such a border for good: 2/5's
    // counts 2 and 3 differ in length by a part in a million.
    bool nearBranch = false;
    // Every pair the lattice takes, or comes within the margin of taking,
    // from a little inside the annulus to a little outside: a reported pair
    // outside them is wrong even where the annulus is not scored.
    std::vector<ParastichyPair> admissible;

    bool Scored() const { return constant && !nearBranch; }
};

// The nodes sampled between two: both ends and a geometric grid 0.2 % apart
// between, far finer than the margin and than the spacing of the pair's
// changes (a factor near 2.6 on a noble divergence).
inline std::vector<double> NodeSamples(double from, double to)
{
    std::vector<double> nodes{from};
    for (double t = from * 1.002; t < to; t *= 1.002)
        nodes.push_back(t);
    nodes.push_back(to);
    return nodes;
}

// The truth for the points of `pattern` between `fromDistance` and
// `toDistance` from the centre. Nodes below the first are read as the
// first: the innermost annulus is never constant anyway.
inline AnnulusTruth TruthAcross(const SpiralPattern& pattern, double fromDistance, double toDistance)
{
    const double inner = std::max(1.0, NodeAtDistance(std::min(fromDistance, toDistance)));
    const double outer = std::max(inner, NodeAtDistance(std::max(fromDistance, toDistance)));
    AnnulusTruth result;
    result.truth = VogelTruth(pattern, std::sqrt(inner * outer));
    const ParastichyPair pair = result.truth.pair;

    result.constant = true;
    for (const double t : NodeSamples(inner, outer)) {
        if (VogelTruth(pattern, t).pair != pair)
            result.constant = false;
    }
    const auto admit = [&result](ParastichyPair p) {
        if (std::find(result.admissible.begin(), result.admissible.end(), p) == result.admissible.end())
            result.admissible.push_back(p);
    };
    admit(pair);
    for (const double t :
         NodeSamples(std::max(1.0, inner * (1.0 - BRANCH_MARGIN)), std::max(1.0, outer * (1.0 + BRANCH_MARGIN)))) {
        const LatticeTruth there = VogelTruth(pattern, t);
        admit(there.pair);
        if (there.pair != pair)
            result.nearBranch = true;
        if (there.thirdLength < (1.0 + BRANCH_MARGIN) * there.second) {
            result.nearBranch = true;
            admit(there.beyond);
        }
    }
    std::sort(result.admissible.begin(), result.admissible.end());
    return result;
}
