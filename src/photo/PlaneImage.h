#pragma once

#include <vector>

// A single-channel image of floats, rows from the top, shared between the
// finder's steps without exposing OpenCV's types in their headers.
struct PlaneImage
{
    int width = 0;
    int height = 0;
    std::vector<float> values;

    float At(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }
};
