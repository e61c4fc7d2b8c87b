#pragma once

// The neighbour pairs by their definition, without any pruning: every
// earlier locus looked at, newest first, replacing on a strictly smaller
// distance. The analysis' own search must give the same pairs; tests and
// benchmarks compare against this.

#include "analysis/NeighbourSearch.h"

#include <cmath>
#include <vector>

inline std::vector<NeighbourPair> ReferenceNeighbourPairs(const Locus* loci, int count, double twoPi)
{
    std::vector<NeighbourPair> pairs(static_cast<std::size_t>(count));
    for (int i = 1; i < count; ++i) {
        double best = HUGE_VAL;
        for (int j = i - 1; j >= 0; --j) {
            double dx = 0.0;
            double dy = 0.0;
            LatticeOffset(loci[i], loci[j], twoPi, dx, dy);
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                pairs[i].nearest = j;
            }
        }
        const int j1 = pairs[i].nearest;
        if (j1 < 0)
            continue;
        double ux = 0.0;
        double uy = 0.0;
        LatticeOffset(loci[i], loci[j1], twoPi, ux, uy);
        best = HUGE_VAL;
        for (int j = i - 1; j >= 0; --j) {
            double vx = 0.0;
            double vy = 0.0;
            LatticeOffset(loci[i], loci[j], twoPi, vx, vy);
            if (j != j1 && vx * vx + vy * vy < best && DirectionsApart(ux, uy, vx, vy)) {
                best = vx * vx + vy * vy;
                pairs[i].across = j;
            }
        }
    }
    return pairs;
}
