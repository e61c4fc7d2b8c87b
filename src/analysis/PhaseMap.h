#pragma once

#include "analysis/ParastichyPair.h"
#include "model/PatternInputs.h"

#include <cstddef>
#include <functional>
#include <vector>

class CPatternEngine;

// One point of the parameter plane with the contact parastichy pair of its
// pattern's outermost annulus.
struct PhasePoint
{
    double angle = 0.0; // fraction of a full circle
    double radius = 0.0; // pixels or growth ratio
    ParastichyPair pair; // empty when the annulus has none
    double share = 0.0; // share of the annulus' loci that have the pair
};

// The frame of every pattern of a phase map: the centre and stop distance of
// a fresh view of the given client size with the default display, and the
// given progression, as the surface-plot sweep uses them.
PatternInputs PhaseMapFrame(bool arithmetic, int width, int height);

// Reports how many points are done, on the calling thread.
using PhaseProgress = std::function<void(std::size_t done)>;

// The pattern of every pair (angle, radius), angle-major (the order of a
// surface-plot sweep), each computed in `frame` with those separations and
// analysed with `annuli` annuli. Up to `jobs` threads of the sweeps' pool
// share the points; each point depends only on its own separations, so the
// result does not depend on the number of threads. `progress` is called on the calling thread now and
// then with the number of points done in order, and once at the end with
// them all; an exception it throws stops the threads and reaches the caller.
std::vector<PhasePoint> ComputePhaseMap(const PatternInputs& frame, const std::vector<double>& angles,
                                        const std::vector<double>& radii, int annuli, int jobs,
                                        const PhaseProgress& progress);

// The outer pair of one point, computed on `engine` in `frame`.
PhasePoint ComputePhasePoint(CPatternEngine& engine, const PatternInputs& frame, double angle, double radius,
                             int annuli);
