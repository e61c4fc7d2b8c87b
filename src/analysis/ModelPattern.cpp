#include "analysis/ModelPattern.h"

#include "analysis/PatternAnalysis.h"
#include "model/PatternEngine.h"
#include "model/StoredTwoPi.h"

PlacedPattern PlacedPatternOf(const CPatternEngine& engine)
{
    const PatternInputs& inputs = engine.Inputs();
    PlacedPattern input;
    input.points = std::span<const Locus>(engine.m_loci, static_cast<std::size_t>(engine.m_nLoci));
    input.centreX = inputs.centreX;
    input.centreY = inputs.centreY;
    input.stopDistance = inputs.stopDistance;
    input.twoPi = STORED_TWO_PI;
    input.progression.angleStep = engine.m_dAngleStep;
    input.progression.arithmetic = inputs.arithmetic;
    input.progression.radiusStep = engine.m_dRadiusStep;
    return input;
}

PatternAnalysis AnalysePattern(const CPatternEngine& engine, int annuli, VoronoiCells voronoi)
{
    return AnalysePattern(PlacedPatternOf(engine), annuli, voronoi);
}
