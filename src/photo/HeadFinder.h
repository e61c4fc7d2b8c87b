#pragma once

#include "photo/PlaneImage.h"

#include <optional>
#include <string>
#include <vector>

// Where the head is and how far apart its seeds are, read from the texture
// of a photograph before any seed is found. Positions here are in the
// image's own frame: x to the right, y down, pixel centres at half-integers.

// A patch of the photograph whose spectrum shows a ring: a regular texture
// of blobs `spacing` apart.
struct TextureTile
{
    double x = 0.0;
    double y = 0.0;
    double spacing = 0.0;
    double regularity = 0.0; // the ring's power over the power about it
};

struct HeadHints
{
    double spacing = 0.0; // given, or 0
    std::optional<double> centreX, centreY; // given
    // Only this disc is looked at (radius 0: the whole photograph).
    double regionX = 0.0, regionY = 0.0, regionRadius = 0.0;
};

struct HeadEstimate
{
    std::string problem; // empty when found
    double centreX = 0.0;
    double centreY = 0.0;
    double radius = 0.0;
    // The spacing at distance d from the centre: spacingAtCentre +
    // spacingSlope * d, clamped to [minSpacing, maxSpacing].
    double spacingAtCentre = 0.0;
    double spacingSlope = 0.0;
    double minSpacing = 0.0;
    double maxSpacing = 0.0;
    std::vector<TextureTile> tiles; // the head's

    double SpacingAt(double distance) const;
};

HeadEstimate EstimateHead(const PlaneImage& gray, const HeadHints& hints);
