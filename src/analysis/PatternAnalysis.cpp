#include "analysis/PatternAnalysis.h"

#include <algorithm>
#include <cmath>

double DivergenceOf(double angleStep, double twoPi)
{
    const double turns = angleStep / twoPi;
    const double d = turns - std::floor(turns);
    // A small negative turn rounds up to a whole turn, which is no turn.
    return d >= 1.0 ? 0.0 : d;
}

ParastichyPair PatternAnalysis::OuterPair() const
{
    return annuli.empty() ? ParastichyPair{} : annuli.back().summary.pair;
}

namespace {

ParastichyPair PrincipalPair(double d, double rise)
{
    if (!(rise > 0.0) || !std::isfinite(rise) || !std::isfinite(d))
        return {};
    const LatticeReduction lattice = ReduceCylinderLattice(d, rise);
    return {static_cast<int>(lattice.m), static_cast<int>(lattice.n)};
}

void MeasureVoronoi(const PlacedPattern& pattern, PatternAnalysis& result)
{
    const Locus* loci = pattern.points.data();
    const int count = static_cast<int>(pattern.points.size());
    std::vector<PlanePoint> plane(static_cast<std::size_t>(count));
    double reach = 0.0;
    for (int i = 0; i < count; ++i) {
        plane[i] = {loci[i].x, loci[i].y};
        reach = std::max(reach, loci[i].distance);
    }
    const DelaunayGraph graph = TriangulatePoints(plane);
    const double limit = VORONOI_COUNTED_SHARE * reach;
    const std::vector<int> order = OrderByDistance(loci, count);
    const int rings = static_cast<int>(result.annuli.size());
    for (int g = 0; g < rings; ++g) {
        std::vector<int> counted;
        for (int k = AnnulusStart(g, count, rings); k < AnnulusStart(g + 1, count, rings); ++k) {
            if (loci[order[k]].distance <= limit)
                counted.push_back(order[k]);
        }
        AnnulusAnalysis& ring = result.annuli[static_cast<std::size_t>(g)];
        ring.measuredVoronoi = true;
        ring.voronoi = SummariseVoronoi(plane, graph, counted);
    }
}

} // namespace

PatternAnalysis AnalysePattern(const PlacedPattern& pattern, int annuli, VoronoiCells voronoi)
{
    PatternAnalysis result;
    const double twoPi = pattern.twoPi;
    const PatternProgression& progression = pattern.progression;
    result.divergence = DivergenceOf(progression.angleStep, twoPi);
    result.divergenceDegrees = result.divergence * 360.0;
    result.continuedFraction = ExpandContinuedFraction(result.divergence, CONVERGENT_DENOMINATOR_LIMIT);

    result.geometric = !progression.arithmetic;
    if (result.geometric) {
        result.rise = GeometricRise(progression.radiusStep, twoPi);
        result.lattice = ReduceCylinderLattice(result.divergence, result.rise);
    }

    const Locus* loci = pattern.points.data();
    const int count = static_cast<int>(pattern.points.size());
    result.neighbours = FindNeighbourPairs(loci, count, twoPi);
    for (const AnnulusSummary& summary : SummariseAnnuli(loci, count, result.neighbours, annuli)) {
        AnnulusAnalysis ring;
        ring.summary = summary;
        ring.rise =
            result.geometric ? result.rise : ArithmeticRise(progression.radiusStep, summary.meanDistance, twoPi);
        if (!std::isfinite(ring.rise))
            ring.rise = std::nan("");
        ring.principalPair = PrincipalPair(result.divergence, ring.rise);
        result.annuli.push_back(ring);
    }
    std::vector<AnnulusSummary> summaries;
    for (const AnnulusAnalysis& ring : result.annuli)
        summaries.push_back(ring.summary);
    result.transitions = PairTransitions(summaries);
    result.packing = MeasurePacking(loci, count, pattern.stopDistance);
    if (voronoi == VoronoiCells::Measure)
        MeasureVoronoi(pattern, result);
    return result;
}
