#pragma once

#include "export/SurfaceGrid.h"
#include "export/SurfaceStart.h"

#include <optional>
#include <string>
#include <utility>

// What surface() and the cluster's surface blocks start from: the grid and
// the sweep's start, the arguments checked first in the order surface()
// names them (ValueError with the command line's message).
struct SurfaceSetup
{
    SurfaceGrid grid;
    SurfaceStart start;
};

SurfaceSetup SetUpSurface(std::pair<double, double> angleRange, std::pair<double, double> radiusRange,
                          long long angleIncrements, long long radiusIncrements, const std::string& quantity,
                          bool arithmetic, long long samples, std::pair<long long, long long> size,
                          std::optional<long long> jobs = std::nullopt);
