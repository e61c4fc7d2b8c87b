#pragma once

#include "analysis/AnnulusPairs.h"
#include "analysis/ContinuedFraction.h"
#include "analysis/CylinderLattice.h"
#include "analysis/NeighbourSearch.h"
#include "analysis/Packing.h"
#include "analysis/ParastichyPair.h"

#include <vector>

class CWhorlanModel;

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

// Analyses the pattern the model last computed (its loci, separations,
// centre and stop distance) with `annuli` annuli (1..MAX_ANNULI).
PatternAnalysis AnalysePattern(const CWhorlanModel& model, int annuli);
