#pragma once

#include "analysis/AnnulusPairs.h"
#include "analysis/ContinuedFraction.h"
#include "analysis/CylinderLattice.h"
#include "analysis/NeighbourSearch.h"
#include "analysis/Packing.h"
#include "analysis/ParastichyPair.h"
#include "analysis/PlacedPattern.h"
#include "analysis/VoronoiStatistics.h"

#include <vector>

class CPatternEngine;

constexpr int DEFAULT_ANNULI = 5;
// No pattern holds more loci, so no finer fraction can show in one.
constexpr unsigned CONVERGENT_DENOMINATOR_LIMIT = 1500;

// An annulus with the lattice its local rise gives.
struct AnnulusAnalysis
{
    AnnulusSummary summary;
    // Rise per locus in the annulus: the pattern's own in geometric mode,
    // from the mean distance and the step in arithmetic mode. Not a number
    // when the annulus lies at the centre.
    double rise = 0.0;
    // The principal pair of the lattice of that rise; empty without one.
    ParastichyPair principalPair;
    // The Voronoi statistics of its counted cells, when they were asked for.
    bool measuredVoronoi = false;
    VoronoiSummary voronoi;
};

// What a botanist or a mathematician reads off a computed pattern.
struct PatternAnalysis
{
    double divergence = 0.0; // fraction of a turn, in [0, 1)
    double divergenceDegrees = 0.0; // the same in degrees
    ContinuedFraction continuedFraction;

    bool geometric = false;
    double rise = 0.0; // geometric only: ln(1 + ratio) / 2 pi
    LatticeReduction lattice; // geometric only

    std::vector<NeighbourPair> neighbours; // one per locus
    std::vector<AnnulusAnalysis> annuli; // innermost first
    std::vector<double> transitions;
    PackingSummary packing;

    // The pair of the outermost annulus; empty when it has none.
    ParastichyPair OuterPair() const;
};

// The divergence of an angle step: the step as a fraction of the stored full
// circle, reduced to [0, 1).
double DivergenceOf(double angleStep, double twoPi);

// Whether an analysis triangulates the points for the Voronoi statistics of
// each annulus, which costs more than the rest together.
enum class VoronoiCells { Skip, Measure };

// Analyses `pattern` with `annuli` annuli (1..MAX_ANNULI). The Voronoi
// cells counted are those of the points within VORONOI_COUNTED_SHARE of the
// largest distance from the centre; each annulus sums those of its points.
PatternAnalysis AnalysePattern(const PlacedPattern& pattern, int annuli, VoronoiCells voronoi = VoronoiCells::Skip);

// The same for the pattern the engine last computed (see PlacedPatternOf).
PatternAnalysis AnalysePattern(const CPatternEngine& engine, int annuli, VoronoiCells voronoi = VoronoiCells::Skip);
