#pragma once

#include "photo/HeadFinder.h"
#include "photo/PlaneImage.h"

#include <vector>

// Blobs of about the local seed spacing, found by the scale-normalised
// Laplacian of a Gaussian, in the image's own frame (x right, y down, pixel
// centres at half-integers).
struct Blob
{
    double x = 0.0;
    double y = 0.0;
    double size = 0.0; // diameter, pixels
    // The response against the local contrast of the head's texture (about
    // 1 for a plain seed, near 0 for noise); not clamped.
    double strength = 0.0;
    double spacing = 0.0; // the local spacing it was looked for at
};

struct BlobSearch
{
    bool dark = true;
    bool decidePolarity = false; // decide `dark` from the texture instead
    double minStrength = 0.1; // weaker maxima are not kept at all
};

struct BlobField
{
    std::vector<Blob> blobs; // by strength, strongest first
    bool dark = true; // as used
};

BlobField FindBlobs(const PlaneImage& gray, const HeadEstimate& head, const BlobSearch& search);
