#pragma once

#include "model/AngleTable.h"
#include "model/DensitySample.h"
#include "model/InputLimits.h"
#include "model/Locus.h"
#include "model/PatternInputs.h"
#include "model/PolarIndex.h"

constexpr int MAX_LOCI = 1500;

// Computes spiral patterns: places the loci for a set of inputs, sizes their
// circles and samples the density of space over them.
//
// The tables are fixed arrays, and the caches that make a recomputation fast
// (the angle table, the polar index, the density plan) live here between
// computations, so that recomputing a pattern on every slider step,
// animation frame or sweep point allocates nothing. One engine serves one
// thread; a parallel sweep gives each worker its own.
//
// The results are plain members so that painting and measuring read them
// without copies; only the engine's own computations write them, apart from
// tests that lay out loci by hand before sizing.
class CPatternEngine
{
public:
    CPatternEngine();
    virtual ~CPatternEngine() = default;
    CPatternEngine(const CPatternEngine&) = default;
    CPatternEngine& operator=(const CPatternEngine&) = default;

    // Places the loci for `inputs` and sizes their circles. The radius step
    // is clamped to what the progression can use (see m_dRadiusStep).
    // Virtual so that tests of the sweeps can stand in patterns of their own.
    virtual void Compute(const PatternInputs& inputs);

    // The inputs of the last computation.
    const PatternInputs& Inputs() const { return m_inputs; }

    // Gives every placed locus its circle radius and constraining locus.
    void LimitCircleRadii();

    // Number of loci of the first turn that share the bisected radius (3..20).
    int FirstTurnCount() const;

    // Bisection for the common radius of the first `k` circles: stores it in
    // their records and returns it.
    double FitFirstTurnRadius(int k);

    // Fills the density table with `count` samples between `low` and `high`.
    void SampleDensity(double low, double high, int count);

    // The same run for its outcome alone: m_nDensityCount, m_dMaxDensity and
    // m_dMaxDensityRadius as SampleDensity sets them, to the bit, while the
    // density table keeps what it held.
    void SampleMaxDensity(double low, double high, int count);

    // Places in the sequence between the middle locus and the locus that
    // limits its circle; 0 when the pattern has fewer than two loci.
    int SequenceInterval() const;

    // --- Results ------------------------------------------------------------
    Locus m_loci[MAX_LOCI];
    int m_nLoci = 0;
    DensitySample m_density[MAX_DENSITY_SAMPLES];
    int m_nDensityCount = 0;
    double m_dMaxDensity = 0.0;
    // Where the maximum first occurs. A sampling that finds no density
    // leaves it as the previous one set it.
    double m_dMaxDensityRadius = 0.0;

    // The separations in force, in radians and after the progression's
    // clamp, and the first locus' distance from the centre.
    double m_dAngleStep = 0.0;
    double m_dRadiusStep = 0.0;
    double m_dFirstRadius = 0.0;

private:
    // Circle sizing with the polar index around (originX, originY); `hints`,
    // when given, are the sectors of a placement from that origin that has
    // just run (see CPolarIndex::Reset).
    void SizeCircles(double originX, double originY, const SectorHint* hints);

    // What both density samplings start with: the bounds and count
    // corrected, the count and a zero maximum stored, the prefix reach of
    // the loci filled. Returns the distance between samples.
    double BeginDensitySampling(double low, double& high, int& count);

    PatternInputs m_inputs;

    // Working tables of the two hot computations, kept here so that they
    // allocate nothing.
    CAngleTable m_angles; // what placement reuses while the angle step stays
    CPolarIndex m_index;
    double m_adPrefixReach[MAX_LOCI]; // largest distance + radius up to each locus

    // One sample of SampleMaxDensity's first pass: its distance, the upper
    // bound of its density, and its run of loci [first, end).
    struct SamplePlan
    {
        double distance;
        double upper;
        int first;
        int end;
    };
    SamplePlan m_aSamplePlan[MAX_DENSITY_SAMPLES + 1];
};
