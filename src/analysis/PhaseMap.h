#pragma once

#include "analysis/ParastichyPair.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class CWhorlanModel;

// One point of the parameter plane with the contact parastichy pair of its
// pattern's outermost annulus.
struct PhasePoint
{
    double angle = 0.0; // fraction of a full circle
    double radius = 0.0; // pixels or growth ratio
    ParastichyPair pair; // empty when the annulus has none
    double share = 0.0; // share of the annulus' loci that have the pair
};

// The model a phase map starts from: a fresh view of the given client size
// with the default display and the given progression, laid out, as the
// surface-plot sweep uses it.
std::unique_ptr<CWhorlanModel> PhaseMapStartingModel(bool arithmetic, int width, int height);

// Reports how many points are done, on the calling thread.
using PhaseProgress = std::function<void(std::size_t done)>;

// The pattern of every pair (angle, radius), angle-major (the order of a
// surface-plot sweep), each computed on a copy of `start` with both
// separations taken from the sweep members, and analysed with `annuli`
// annuli. `start` holds the layout and progression; its sweep override is
// set on the copies. Up to `jobs` threads share the points; each point
// depends only on its own separations, so the result does not depend on
// the number of threads. `progress` is called now and then while the
// threads work and once at the end; an exception it throws stops the
// threads and reaches the caller.
std::vector<PhasePoint> ComputePhaseMap(const CWhorlanModel& start, const std::vector<double>& angles,
                                        const std::vector<double>& radii, int annuli, int jobs,
                                        const PhaseProgress& progress);

// The outer pair of one point, computed on `model` (in its sweep state).
PhasePoint ComputePhasePoint(CWhorlanModel& model, double angle, double radius, int annuli);
