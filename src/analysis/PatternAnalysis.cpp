#include "analysis/PatternAnalysis.h"

#include "model/WhorlanModel.h"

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

} // namespace

PatternAnalysis AnalysePattern(const CWhorlanModel& model, int annuli)
{
    PatternAnalysis result;
    const double twoPi = model.m_dTwoPi;
    result.divergence = DivergenceOf(model.m_dAngleStep, twoPi);
    result.divergenceDegrees = result.divergence * 360.0;
    result.continuedFraction = ExpandContinuedFraction(result.divergence, CONVERGENT_DENOMINATOR_LIMIT);

    result.geometric = !model.m_bArithmeticRadius;
    if (result.geometric) {
        result.rise = GeometricRise(model.m_dRadiusStep, twoPi);
        result.lattice = ReduceCylinderLattice(result.divergence, result.rise);
    }

    const int count = model.m_nLoci;
    result.neighbours = FindNeighbourPairs(model.m_loci, count, twoPi);
    for (const AnnulusSummary& summary : SummariseAnnuli(model.m_loci, count, result.neighbours, annuli)) {
        AnnulusAnalysis ring;
        ring.summary = summary;
        ring.rise = result.geometric ? result.rise : ArithmeticRise(model.m_dRadiusStep, summary.meanDistance, twoPi);
        if (!std::isfinite(ring.rise))
            ring.rise = std::nan("");
        ring.principalPair = PrincipalPair(result.divergence, ring.rise);
        result.annuli.push_back(ring);
    }
    std::vector<AnnulusSummary> summaries;
    for (const AnnulusAnalysis& ring : result.annuli)
        summaries.push_back(ring.summary);
    result.transitions = PairTransitions(summaries);
    result.packing = MeasurePacking(model.m_loci, count, model.StopDistance());
    return result;
}
