#pragma once

#include "model/Locus.h"

// How much of the disc of radius `stopDistance` the circles fill.
struct PackingSummary
{
    // Sum of the areas of the circles whose centres lie within the stop
    // distance, over the disc's area; not a number when the disc is empty.
    double fraction = 0.0;
    // Circles among them with no area of their own, their centres lying on
    // or inside an earlier circle (radius 0 or negative). They add nothing
    // to the sum; nothing else is corrected for.
    int overlapping = 0;
};

PackingSummary MeasurePacking(const Locus* loci, int count, double stopDistance);
