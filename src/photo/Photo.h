#pragma once

#include <cstdint>
#include <vector>

// A photograph as the seed finder reads it. Rows run from the top of the
// picture down, as stored in the file; the finder turns them the other way
// round only when it reports positions (see SeedFinder.h).
struct Photo
{
    int width = 0;
    int height = 0;
    // Brightness in [0, 1], row after row (width * height values). The
    // weights are those of Rec. 601 luma, applied to the stored values.
    std::vector<float> gray;
    // The colours as stored, red, green, blue for each pixel in the same
    // order (3 * width * height bytes), kept for the picture of the result.
    std::vector<std::uint8_t> rgb;
};
