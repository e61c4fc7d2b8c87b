#pragma once

#include "model/Locus.h"

#include <span>

// How a pattern steps from one point to the next.
struct PatternProgression
{
    // Turn between successive points, in radians of the pattern's full
    // circle (PlacedPattern::twoPi).
    double angleStep = 0.0;
    // Distances grow by `radiusStep` pixels a point (arithmetic) or by the
    // factor 1 + `radiusStep` (geometric).
    bool arithmetic = false;
    double radiusStep = 0.0;
};

// A pattern as the analysis takes it, whoever made it: the points in the
// order they were placed, the centre they were placed about, the distance
// at which placement stopped and the progression that placed them. The
// analysis reads nothing else, so a pattern grown or measured elsewhere is
// analysed like one this program computed.
struct PlacedPattern
{
    // Each point's place about the centre (`angle`, cumulative, in radians
    // of `twoPi`; `distance`) and in the plane (`x`, `y`), and its circle's
    // `radius` (0 or negative when it has no area of its own). The
    // `constrainedBy` field is not read. The points are not copied: they
    // must outlive the analysis call.
    std::span<const Locus> points;
    double centreX = 0.0;
    double centreY = 0.0;
    double stopDistance = 0.0;
    // The full circle the angles are measured in.
    double twoPi = 0.0;
    PatternProgression progression;
};
