#pragma once

#include "analysis/ParastichyPair.h"

#include <functional>
#include <vector>

// The inhibition model swept over a constant G, from each of several start
// divergences (two start primordia at 0 and D): where the divergence
// settles, the botanist's bifurcation diagram.
struct BifurcationSettings
{
    double gLow = 0.05;
    double gHigh = 1.0;
    int increments = 50; // values of G, spaced as a surface plot's axis
    int count = 100;
    double exponent = 3.0;
    std::vector<double> starts = DefaultBifurcationStarts();

    static std::vector<double> DefaultBifurcationStarts();
};

// A run has settled on a divergence when the standard deviation of the
// |divergence| of its last tenth is at most this many degrees. Runs that
// have found their spiral vary by at most a few degrees there (a damped
// wobble about it), runs still wandering, or caught in a cycle that turns
// back and forth, by 18 degrees and more; the mean of those is no
// divergence of the pattern.
constexpr double SETTLED_SD_DEGREES = 10.0;

struct BifurcationPoint
{
    double g = 0.0;
    double start = 0.0; // turns
    double divergence = 0.0; // degrees: mean |divergence| of the last tenth
    double sd = 0.0; // degrees
    ParastichyPair pair; // of the outer annulus, empty when it has none
    bool settled = false; // sd at most SETTLED_SD_DEGREES
};

// Whether a run whose last tenth's |divergence| has this standard
// deviation (degrees) has settled; not when it is not a number.
bool SettledDivergence(double sdDegrees);

// The values of G swept: from gLow to gHigh in `increments` values, spaced
// as a surface plot's axis; empty when the range cannot be swept so.
std::vector<double> BifurcationAxis(const BifurcationSettings& settings);

// One point: the run of `count` primordia with constant G from the start
// divergence `start`, measured.
BifurcationPoint ComputeBifurcationPoint(double g, double start, int count, double exponent);

// Every point, G-major then the starts in their order, each handed to
// `consume` in that order on the calling thread (false stops the sweep).
// Up to `jobs` threads compute them; a point depends on nothing but its own
// G and start, so the points are the same for every number of threads.
// Returns false when `consume` stopped it.
bool ComputeBifurcation(const BifurcationSettings& settings, const std::vector<double>& axis, int jobs,
                        const std::function<bool(const BifurcationPoint&)>& consume);
