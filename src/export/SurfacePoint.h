#pragma once

#include <cstdint>

class CPatternEngine;
struct SurfaceSweepSettings;

// What one grid point of a sweep yields, before the Z value is chosen.
struct SurfacePoint
{
    double angle = 0.0;
    double radius = 0.0;
    double maxDensity = 0.0; // the engine's m_dMaxDensity after sampling
    double maxDensityRadius = 0.0; // the engine's m_dMaxDensityRadius after sampling
    // Whether some density sample exceeded 0. When none did, the sampling
    // left m_dMaxDensityRadius as the previous point had it.
    bool densityFound = false;
    std::int32_t sequenceInterval = 0;
};

// Computes the pattern of one grid point on `engine`: the sweep's frame with
// `angle` (fraction of a full circle) and `radius` as its separations, and
// unless the quantity is the sequence interval the density sampled from the
// first locus to the last with the sweep's number of samples.
//
// The point's figures are the same either way; `fillDensityTable` false
// leaves the engine's density table as it was (for a sweep whose points no
// one watches), which saves most of the sampling.
SurfacePoint ComputeSurfacePoint(CPatternEngine& engine, const SurfaceSweepSettings& sweep, double angle, double radius,
                                 bool fillDensityTable = true);
