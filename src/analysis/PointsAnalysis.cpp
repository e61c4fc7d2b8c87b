#include "analysis/PointsAnalysis.h"

#include "analysis/AnnulusLattice.h"
#include "analysis/AnnulusPairs.h"
#include "analysis/CentreEstimate.h"
#include "analysis/DivergenceFit.h"
#include "analysis/PatternAnalysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <string>
#include <tuple>

namespace {

// The annuli's divergences must agree within this many standard errors.
constexpr double AGREEMENT = 4.0;
// Standard errors below this (turns) are rounding: an exact lattice's.
constexpr double ROUNDING = 1e-10;

// The family of a lattice step: 0 along a, 1 along b, 2 a third (a + b or
// a - b), -1 none.
int FamilyOfStep(signed char step)
{
    if (step == NO_STEP)
        return -1;
    const auto [alpha, beta] = DecodeStep(step);
    if (beta == 0)
        return 0;
    if (alpha == 0)
        return 1;
    return 2;
}

// The share of the annulus' points whose shortest edge, and shortest edge
// of another family (or of none), are one of each contact family.
double ShareOfPair(const std::vector<int>& members, const ConformalSet& set, const DelaunayGraph& graph,
                   const AnnulusLattice& lattice)
{
    int sharing = 0;
    std::vector<std::pair<double, int>> incident;
    for (const int i : members) {
        if (!set.usable[i])
            continue;
        incident.clear();
        for (int s = graph.first[i]; s < graph.first[i + 1]; ++s) {
            const int j = graph.neighbours[s];
            const int e = set.slotEdge[s];
            if (e < 0 || !set.usable[j])
                continue;
            const double du = set.turn[j] - set.turn[i];
            const double dv = set.height[j] - set.height[i];
            const double length = (du - std::round(du)) * (du - std::round(du)) + dv * dv; // squared
            incident.emplace_back(length, FamilyOfStep(lattice.step[e]));
        }
        std::sort(incident.begin(), incident.end());
        if (incident.empty())
            continue;
        const int first = incident.front().second;
        int second = -2;
        for (std::size_t k = 1; k < incident.size() && second == -2; ++k) {
            if (incident[k].second != first)
                second = incident[k].second;
        }
        if ((first == 0 && second == 1) || (first == 1 && second == 0))
            ++sharing;
    }
    return static_cast<double>(sharing) / static_cast<double>(members.size());
}

// Fills the annulus from the lattice read in it.
void DescribeAnnulus(const AnnulusLattice& lattice, const std::vector<int>& members, const ConformalSet& set,
                     const DelaunayGraph& graph, const std::vector<double>& distance,
                     const std::vector<char>& inAnnulus, PointsAnnulus& ring)
{
    if (!lattice.found || lattice.countA <= 0 || lattice.countB <= 0) {
        ring.reason = lattice.doubt.empty() ? "no lattice in the annulus" : lattice.doubt;
        return;
    }
    const bool aIsM = lattice.countA <= lattice.countB;
    const ParastichyPair guess{std::min(lattice.countA, lattice.countB), std::max(lattice.countA, lattice.countB)};
    ring.candidate = guess;
    ring.confidence = lattice.confidence;
    ring.share = ShareOfPair(members, set, graph, lattice);
    if (!(lattice.confidence >= PAIR_CONFIDENCE)) {
        ring.reason = lattice.doubt.empty() ? "not sure enough of the pair" : lattice.doubt;
        return;
    }
    ring.pair = guess;
    ring.jugacy = std::gcd(guess.m, guess.n);
    ring.kind = KindOf(guess);
    ring.third = lattice.third;
    ring.turnM = aIsM ? lattice.turnA : lattice.turnB;
    ring.turnN = aIsM ? lattice.turnB : lattice.turnA;
    ring.handedness = ring.turnM >= 0.0 ? Handedness::Counterclockwise : Handedness::Clockwise;
    for (std::size_t e = 0; e < set.edges.size(); ++e) {
        const int family = FamilyOfStep(lattice.step[e]);
        if (family < 0 || family > 1)
            continue;
        auto [i, j] = set.edges[e];
        if (distance[j] < distance[i])
            std::swap(i, j);
        if (!inAnnulus[i])
            continue;
        ((family == 0) == aIsM ? ring.edgesM : ring.edgesN).emplace_back(i, j);
    }

    // The divergence: a step along a family of k turns by k d less a whole
    // number of turns. With a common factor J the pattern repeats every
    // J-th of a turn, and the counts of one of its J spirals give J d.
    const int j = ring.jugacy;
    const int m = guess.m / j;
    const int n = guess.n / j;
    const double tm = j * ring.turnM - std::round(j * ring.turnM);
    const double tn = j * ring.turnN - std::round(j * ring.turnN);
    const DivergenceFit fit = FitDivergence(m, tm, n, tn);
    const double varM = aIsM ? lattice.varA : lattice.varB;
    const double varN = aIsM ? lattice.varB : lattice.varA;
    const double mm = m;
    const double nn = n;
    const double error = j * std::sqrt(std::max(0.0, mm * mm * varM + nn * nn * varN + 2.0 * mm * nn * lattice.covAB)) /
                         (mm * mm + nn * nn);
    if (fit.found) {
        ring.divergence = fit.divergence / j;
        ring.divergenceError = std::max(error / j, ROUNDING);
    }
}

} // namespace

const char* HandednessName(Handedness handedness)
{
    switch (handedness) {
    case Handedness::Clockwise:
        return "clockwise";
    case Handedness::Counterclockwise:
        return "counterclockwise";
    case Handedness::None:
        break;
    }
    return nullptr;
}

PointsAnalysis AnalysePoints(const std::vector<PlanePoint>& input, std::optional<PlanePoint> centre, int annuli)
{
    PointsAnalysis result;
    const int count = static_cast<int>(input.size());

    // An order of their own, so that the input's order cannot matter.
    std::vector<int> byPlace(input.size());
    std::iota(byPlace.begin(), byPlace.end(), 0);
    std::sort(byPlace.begin(), byPlace.end(), [&input](int a, int b) {
        return std::tie(input[a].x, input[a].y, a) < std::tie(input[b].x, input[b].y, b);
    });
    result.points.reserve(input.size());
    for (const int i : byPlace)
        result.points.push_back(input[i]);

    // Scaled by a power of two, exactly, so that squares and areas neither
    // overflow nor underflow whatever the units.
    double largest = 0.0;
    for (const PlanePoint& p : result.points)
        largest = std::max({largest, std::fabs(p.x), std::fabs(p.y)});
    if (centre)
        largest = std::max({largest, std::fabs(centre->x), std::fabs(centre->y)});
    const int exponent = largest > 0.0 && std::isfinite(largest) ? -std::ilogb(largest) : 0;
    std::vector<PlanePoint> scaled(result.points.size());
    for (int i = 0; i < count; ++i)
        scaled[i] = {std::ldexp(result.points[i].x, exponent), std::ldexp(result.points[i].y, exponent)};
    const auto unscale = [exponent](double length) { return std::ldexp(length, -exponent); };

    result.graph = TriangulatePoints(scaled);
    PlanePoint c;
    if (centre) {
        result.centreGiven = true;
        result.centre = *centre;
        c = {std::ldexp(centre->x, exponent), std::ldexp(centre->y, exponent)};
    } else {
        c = EstimateCentre(scaled, result.graph);
        result.centre = {unscale(c.x), unscale(c.y)};
    }

    std::vector<double> distance(input.size());
    for (int i = 0; i < count; ++i)
        distance[i] = std::hypot(scaled[i].x - c.x, scaled[i].y - c.y);

    std::vector<int> order(input.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&distance](int a, int b) { return distance[a] < distance[b]; });
    const int rings = std::min(annuli, count);
    if (rings <= 0)
        return result;
    result.annuli.resize(static_cast<std::size_t>(rings));
    for (int g = 0; g < rings; ++g) {
        const int begin = AnnulusStart(g, count, rings);
        const int end = AnnulusStart(g + 1, count, rings);
        PointsAnnulus& ring = result.annuli[g];
        ring.points = end - begin;
        ring.fromDistance = distance[order[begin]];
        ring.toDistance = distance[order[end - 1]];
        ring.middle = 0.5 * (ring.fromDistance + ring.toDistance);
    }

    const ConformalSet set = MakeConformalSet(scaled, result.graph, c, order);
    std::vector<char> inAnnulus(input.size(), 0);
    std::vector<int> members;

    double reach = 0.0;
    for (const double d : distance)
        reach = std::max(reach, d);
    const double counted = VORONOI_COUNTED_SHARE * reach;
    std::vector<AnnulusSummary> summaries;
    for (int g = 0; g < rings; ++g) {
        PointsAnnulus& ring = result.annuli[g];
        const int begin = AnnulusStart(g, count, rings);
        const int end = AnnulusStart(g + 1, count, rings);
        members.assign(order.begin() + begin, order.begin() + end);
        for (const int i : members)
            inAnnulus[i] = 1;
        const AnnulusLattice lattice = ReadAnnulusLattice(scaled, set, result.graph, members, c);
        DescribeAnnulus(lattice, members, set, result.graph, distance, inAnnulus, ring);
        for (const int i : members)
            inAnnulus[i] = 0;

        std::vector<int> cells;
        for (int k = begin; k < end; ++k) {
            if (distance[order[k]] <= counted)
                cells.push_back(order[k]);
        }
        ring.voronoi = SummariseVoronoi(scaled, result.graph, cells);
        ring.voronoi.meanArea = std::ldexp(ring.voronoi.meanArea, -2 * exponent);
        result.counted.insert(result.counted.end(), cells.begin(), cells.end());

        ring.fromDistance = unscale(ring.fromDistance);
        ring.toDistance = unscale(ring.toDistance);
        ring.middle = unscale(ring.middle);
        AnnulusSummary summary;
        summary.fromDistance = ring.fromDistance;
        summary.pair = ring.pair;
        summaries.push_back(summary);
    }
    result.transitions = PairTransitions(summaries);

    // One divergence for the whole set, from every annulus that gives one,
    // weighted by their precision; the annuli must agree on it.
    double weights = 0.0;
    double sum = 0.0;
    for (int g = 0; g < rings; ++g) {
        const PointsAnnulus& ring = result.annuli[g];
        if (ring.pair.Empty() || ring.divergenceError < 0.0)
            continue;
        const double w = 1.0 / (ring.divergenceError * ring.divergenceError);
        weights += w;
        sum += w * ring.divergence;
        result.fitAnnuli.push_back(g);
    }
    if (result.fitAnnuli.empty()) {
        bool anyPair = false;
        for (const PointsAnnulus& ring : result.annuli)
            anyPair = anyPair || !ring.pair.Empty();
        result.reason = anyPair ? "no annulus' lattice pins the divergence down" : "no annulus has a pair";
        return result;
    }
    const double mean = sum / weights;
    double squares = 0.0;
    double chi = 0.0;
    for (const int g : result.fitAnnuli) {
        const PointsAnnulus& ring = result.annuli[g];
        const double off = ring.divergence - mean;
        squares += off * off;
        chi += off * off / (ring.divergenceError * ring.divergenceError);
        if (!(std::fabs(off) <= AGREEMENT * ring.divergenceError + ROUNDING)) {
            result.fitAnnuli.clear();
            result.reason = "the annuli disagree on the divergence";
            return result;
        }
    }
    const int fits = static_cast<int>(result.fitAnnuli.size());
    result.fitted = true;
    result.divergence = mean;
    result.divergenceDegrees = mean * 360.0;
    // The spread of the annuli widens the error when it is larger than
    // their own errors say.
    const double excess = fits > 1 ? std::max(1.0, chi / (fits - 1)) : 1.0;
    result.divergenceUncertainty = std::sqrt(excess / weights);
    result.continuedFraction = ExpandContinuedFraction(mean, CONVERGENT_DENOMINATOR_LIMIT);
    result.fitAnnulus = result.fitAnnuli.back();
    result.residual = std::sqrt(squares / fits);
    return result;
}
