#pragma once

#include <cstdint>

// One placed locus of the spiral.
struct Locus
{
    double angle; // cumulative turn in radians, never reduced modulo a circle
    double distance; // distance from the pattern centre, pixels
    double radius; // circle radius; 0 or negative when the centre lies inside an earlier circle
    std::int32_t constrainedBy; // earlier locus whose circle limits this one (never set for locus 0)
    double y; // centre, view pixels (y grows downwards)
    double x;
};
