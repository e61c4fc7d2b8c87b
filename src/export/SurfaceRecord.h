#pragma once

#include <cstdint>

// One grid point of a surface plot as it goes into the file.
struct SurfaceRecord
{
    double angle = 0.0; // angle separation, fraction of a full circle (loop value)
    double radius = 0.0; // radius separation, pixels or ratio (loop value)
    double value = 0.0; // Z for the maximum density and its distance
    std::int32_t interval = 0; // Z for the sequence interval
};
