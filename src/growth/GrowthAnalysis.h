#pragma once

#include "analysis/PatternAnalysis.h"
#include "growth/DiskStacking.h"
#include "growth/InhibitionModel.h"
#include "growth/TurnTrig.h"
#include "model/Locus.h"

#include <vector>

// A grown pattern as the analysis takes it.
struct GrownPattern
{
    std::vector<Locus> points;
    // Everything but the points, which Input() adds.
    PlacedPattern input;

    // The input with the points; valid while this pattern is unchanged.
    PlacedPattern Input() const
    {
        PlacedPattern whole = input;
        whole.points = points;
        return whole;
    }
};

// The analysis of a grown pattern with `annuli` annuli.
PatternAnalysis AnalyseGrown(const GrownPattern& pattern, int annuli);

// The annuli a grown run is analysed with wherever its pairs are reported,
// drawn or swept, so that its text, its picture and its point of a
// bifurcation diagram name the same pairs.
constexpr int GROWN_ANNULI = 5;

// The primordia in the plane, in order of birth, with the lattice rise
// G / 2 pi of the last period and the mean divergence of the last tenth.
// Distances span too many powers of e for a double when G is large, and the
// analysis sees the same pattern at any scale: they are divided by the
// outermost's, and the primordia nearer the centre than LOG_DISTANCE_SPAN
// e-folds below it are left out.
GrownPattern InhibitionPattern(const InhibitionRun& run);

// The disks in the cylinder's own coordinates: turn x across and height z
// up are the analysis' lattice coordinates (angle 2 pi x, distance
// exp(2 pi (z - top))). Disks more than STACK_HEIGHT_SPAN below the top
// are left out. The lattice is that of the mean step of the last tenth.
GrownPattern DiskPattern(const DiskRun& run);

constexpr double LOG_DISTANCE_SPAN = 600.0;
constexpr double STACK_HEIGHT_SPAN = 95.0; // 600 e-folds over 2 pi
