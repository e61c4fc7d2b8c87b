#pragma once

#include "model/Locus.h"

#include <vector>

// The two neighbours of a locus that the eye follows along the contact
// parastichies: among the earlier loci (lower index), the nearest one, and
// the nearest one whose direction from the locus differs from the first
// one's by at least 60 degrees. Ties go to the higher index; -1 where there
// is none (always for locus 0, and for the second neighbour when every
// earlier locus lies within 60 degrees of the first one's direction, as on
// a single ray).
//
// Distances and directions are taken in the pattern's lattice coordinates:
// turns about the centre (on a cylinder, so the difference is reduced to the
// nearest half turn) across, and ln(distance) / 2 pi up. The map from the
// plane is conformal, so a locus sees its near neighbours at the same angles
// as in the plane, and a geometric pattern is there an exact lattice whose
// shortest vectors are the contact parastichies. In the plane itself a locus
// far out sees all earlier loci inside a narrow cone towards the centre, so
// in sparse patterns, or ones of few arms such as 2/5, no second direction
// 60 degrees away would exist. A locus at the centre itself (distance 0)
// has no place in these coordinates and is nobody's neighbour.
struct NeighbourPair
{
    int nearest = -1;
    int across = -1;
};

// The neighbour pairs of the first `count` loci, from their `angle` and
// `distance`, with `twoPi` the full circle the angles are measured in.
// Distances from the centre grow along the sequence, so the scan back from
// each locus stops once the ln distance of every older locus lies too far
// below its own to beat the best found; the bound only decides what is
// looked at and distances are compared exactly as a full scan compares
// them, so the result is the full scan's.
std::vector<NeighbourPair> FindNeighbourPairs(const Locus* loci, int count, double twoPi);

// The offset from locus `from` to locus `to` in lattice coordinates.
void LatticeOffset(const Locus& from, const Locus& to, double twoPi, double& x, double& y);

// True when the directions of (ux, uy) and (vx, vy) differ by at least 60
// degrees. Rounded products only, so the decision is the same everywhere.
bool DirectionsApart(double ux, double uy, double vx, double vy);
