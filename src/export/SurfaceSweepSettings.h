#pragma once

#include "export/SurfacePlotSettings.h"
#include "model/PatternInputs.h"

// What a surface-plot sweep computes at every grid point, apart from the
// two separations: the frame of the pattern (centre, stop distance and
// progression; its separations are replaced point by point), the Z quantity,
// the density samples, the file format and the ranges the grid spans.
struct SurfaceSweepSettings
{
    PatternInputs frame;
    int quantity = PLOT_MAX_DENSITY;
    int samples = 200;
    int fileType = PLOT_FILE_BINARY;
    double angleLow = 0.0;
    double angleHigh = 1.0;
    double radiusLow = 0.1;
    double radiusHigh = 1.0;
};
