#pragma once

#include <memory>
#include <string>

class CWhorlanModel;

// The control panel's ranges and progression, the surface-plot dialog's Z
// quantity and the view a sweep starts from.
struct SurfaceStartSettings
{
    double angleLow = 0.0;
    double angleHigh = 1.0;
    double radiusLow = 0.1;
    double radiusHigh = 1.0;
    bool arithmetic = false;
    int samples = 200;
    int quantity = 0; // PLOT_MAX_DENSITY, PLOT_MAX_DENSITY_RADIUS or PLOT_SEQUENCE_INTERVAL
    int width = 627;
    int height = 479;
};

// PLOT_MAX_DENSITY_RADIUS for "max-density-radius", PLOT_SEQUENCE_INTERVAL
// for "sequence-interval", PLOT_MAX_DENSITY for anything else.
int PlotQuantityNamed(const std::string& name);

// The program's state when the user first runs the export: a fresh view of
// the given client size with the default display, laid out, the pattern
// computed with both sliders at position 0, and the density sampled by the
// first paint. The control panel's ranges and progression are in place.
// The last sampling matters: a first grid point whose density never exceeds
// 0 takes the distance of this sampling's maximum.
std::unique_ptr<CWhorlanModel> SurfaceStartingModel(const SurfaceStartSettings& settings);
