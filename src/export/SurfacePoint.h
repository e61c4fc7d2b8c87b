#pragma once

#include <cstdint>

class CWhorlanModel;

// What one grid point of a sweep yields, before the Z value is chosen.
struct SurfacePoint
{
    double angle = 0.0;
    double radius = 0.0;
    double maxDensity = 0.0; // the model's m_dMaxDensity after sampling
    double maxDensityRadius = 0.0; // the model's m_dMaxDensityRadius after sampling
    // Whether some density sample exceeded 0. When none did, the sampling
    // left m_dMaxDensityRadius as the previous point had it.
    bool densityFound = false;
    std::int32_t sequenceInterval = 0;
};

// Computes the pattern of one grid point on `model`, which must be in its
// sweep state (see CSweepScope): the sweep separations are set to `angle`
// (fraction of a full circle) and `radius`, ComputeLoci runs, and unless the
// model's m_nPlotQuantity is the sequence interval the density is sampled
// from the first locus to the last with m_nDensitySamples samples.
//
// The point's figures are the same either way; `fillDensityTable` false
// leaves the model's density table as it was (for a sweep whose points no
// one watches), which saves most of the sampling.
SurfacePoint ComputeSurfacePoint(CWhorlanModel& model, double angle, double radius, bool fillDensityTable = true);
