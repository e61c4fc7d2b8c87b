#pragma once

#include "export/SurfaceSweepSettings.h"

#include <memory>
#include <string>

class CPatternEngine;

// The control panel's ranges and progression, the surface-plot dialog's Z
// quantity and file format, and the view a sweep starts from.
struct SurfaceStartSettings
{
    double angleLow = 0.0;
    double angleHigh = 1.0;
    double radiusLow = 0.1;
    double radiusHigh = 1.0;
    bool arithmetic = false;
    int samples = 200;
    int quantity = 0; // PLOT_MAX_DENSITY, PLOT_MAX_DENSITY_RADIUS or PLOT_SEQUENCE_INTERVAL
    int fileType = PLOT_FILE_BINARY;
    int width = 627;
    int height = 479;
};

// PLOT_MAX_DENSITY_RADIUS for "max-density-radius", PLOT_SEQUENCE_INTERVAL
// for "sequence-interval", PLOT_MAX_DENSITY for anything else.
int PlotQuantityNamed(const std::string& name);

// A sweep as the user first runs the export: the sweep's settings for a
// fresh view of the given client size with the default display, and an
// engine holding what that view shows, the pattern of both sliders at
// position 0 with its density sampled by the first paint. That last
// sampling matters: a first grid point whose density never exceeds 0 takes
// the distance of its maximum.
struct SurfaceStart
{
    SurfaceSweepSettings sweep;
    std::unique_ptr<CPatternEngine> engine;
};
SurfaceStart StartSurfaceSweep(const SurfaceStartSettings& settings);
