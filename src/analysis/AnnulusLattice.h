#pragma once

#include "analysis/Delaunay.h"
#include "analysis/ParastichyPair.h"

#include <string>
#include <utility>
#include <vector>

// Where the points of a measured set sit in the pattern's conformal
// coordinates (turns about the centre across, ln distance / 2 pi up), in
// which a spiral pattern is locally a lattice, and the edges between them.
struct ConformalSet
{
    std::vector<double> turn; // in (-1/2, 1/2]
    std::vector<double> height;
    // The local spacing about each point: a running median, over its
    // neighbours in distance order, of the points' shortest edges. Edges
    // are divided by it, so that one lattice read across an annulus fits
    // Vogel-like sets, whose spacing shrinks outwards, as well as geometric
    // ones.
    std::vector<double> spacing;
    std::vector<char> usable; // off the centre, with a spacing
    // Every edge of the triangulation once (a < b), and for each of a
    // point's neighbour slots in the graph the edge it names.
    std::vector<std::pair<int, int>> edges;
    std::vector<int> slotEdge;
};

ConformalSet MakeConformalSet(const std::vector<PlanePoint>& points, const DelaunayGraph& graph, PlanePoint centre,
                              const std::vector<int>& byDistance);

// The lattice one annulus shows, and the pair read from it.
struct AnnulusLattice
{
    // The reduced basis a, b (|a| <= |b|, both pointing outwards) in spacings,
    // and whether one was found at all.
    bool found = false;
    double a[2] = {0.0, 0.0};
    double b[2] = {0.0, 0.0};
    // The counts of the families along a and b: the whole numbers of steps
    // along b and along a that one closed ring of lattice steps around the
    // centre takes (p a + q b is one full turn, count(a) = |q|, count(b) =
    // |p|).
    int countA = 0;
    int countB = 0;
    int third = 0; // the count of the shorter of a + b and a - b
    // One step outwards along a and along b, in turns, fitted to the places
    // of the points, with their variances and covariance, and how many
    // points the fit kept.
    double turnA = 0.0;
    double turnB = 0.0;
    double varA = 0.0;
    double varB = 0.0;
    double covAB = 0.0;
    int fitted = 0;
    // How far the centre the annulus was read about lies from the one its
    // turns show (to first order), in the points' units: estimated minus
    // shown.
    double centreError[2] = {0.0, 0.0};
    // Each edge's lattice step (its coordinates in a, b) when it is one of
    // +-a, +-b, +-(a + b), +-(a - b) within the tolerance and every
    // triangle it closes agrees; 0 otherwise. Coded as (alpha + 2) * 5 + beta
    // + 2 so that 12 is none; indexed like ConformalSet::edges, directed
    // from the edge's first point to its second.
    std::vector<signed char> step;
    // How sure the reading is, in [0, 1], and why the pair is not to be
    // trusted (empty when nothing spoke against it).
    double confidence = 0.0;
    std::string doubt;
    int loopsClosed = 0;
    int loopsAgreeing = 0;
};

constexpr signed char NO_STEP = 12;

// A step's coordinates (alpha, beta) in a and b.
std::pair<int, int> DecodeStep(signed char step);

// Reads the lattice of the points `members` (an annulus, in distance order)
// about `centre`. The basis is estimated from the edges of its middle half,
// where the pair is read; rings of trusted steps once around the centre
// give the counts, the places of the points the turns, and a common factor
// of the counts must show as a repeat of the points a J-th of a turn away.
AnnulusLattice ReadAnnulusLattice(const std::vector<PlanePoint>& points, const ConformalSet& set,
                                  const DelaunayGraph& graph, const std::vector<int>& members, PlanePoint centre);
