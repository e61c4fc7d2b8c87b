#pragma once

// The stored full circle. Every conversion between fractions of a circle and
// radians uses this value, never the exact two pi, so that all figures (the
// placement, the first turn's count, the density shares, the texts) agree
// with each other.
constexpr double STORED_TWO_PI = 6.28318530678;

// The angle step, in radians, of a separation of `fraction` of a circle.
constexpr double AngleStepOfFraction(double fraction)
{
    return STORED_TWO_PI * fraction;
}
