#pragma once

#include "photo/BlobFinder.h"

#include <vector>

// The blobs a head's lattice accepts. Seeds pack a head as a nearly
// hexagonal lattice whose spacing changes slowly, so a blob that crowds a
// stronger one, or stands apart from the lattice (a petal's gap, a fleck on
// a leaf), is not a seed; and a hole that the lattice surrounds, where the
// photograph shows a faint blob, is one.
struct LatticeSeed
{
    Blob blob;
    bool inferred = false;
};

struct LatticeLimits
{
    // Blobs this strong stand on their own; weaker ones (down to the
    // weakest the blob search kept) only where the lattice predicts a seed.
    double minStrength = 0.6;
};

// In the order of `blobs` (by strength, strongest first; faint blobs, of
// strength 0, last), those kept.
std::vector<LatticeSeed> CheckLattice(const std::vector<Blob>& blobs, const LatticeLimits& limits);
