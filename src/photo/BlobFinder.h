#pragma once

#include "photo/HeadFinder.h"
#include "photo/PlaneImage.h"

#include <string>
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
    // 1.5 for a plain seed, near 0 for noise); not clamped. 0 for a faint
    // blob, which the response does not show.
    double strength = 0.0;
    // How plainly the photograph shows it, in [0, 1]: the strength over
    // FULL_STRENGTH, or for a faint blob its depth against its plain
    // neighbours'.
    double score = 0.0;
    double spacing = 0.0; // the local spacing it was looked for at
};

struct BlobSearch
{
    bool dark = true;
    bool decidePolarity = false; // decide `dark` from the texture instead
    double minStrength = 0.1; // weaker maxima are not kept at all
};

// A blob's strength at which its score is 1: plain seeds of a sharp
// photograph reach it.
constexpr double FULL_STRENGTH = 2.0;

struct BlobField
{
    std::vector<Blob> blobs; // by strength, strongest first
    // Faint seeds between plain ones: the Laplacian's surround of six
    // plain neighbours outweighs a seed of a quarter of their contrast, so
    // these are the maxima of the lightly smoothed image itself (seeds
    // made bright) that reach MIN_FAINT_SCORE of the depth of the plain
    // seeds about them. Only the lattice can tell them from the ground's
    // texture; by score, strongest first.
    std::vector<Blob> faint;
    bool dark = true; // as used
    // The skewness of the response over the head (its third central moment
    // over the second to the power 3/2, the response's mean being near 0):
    // positive where dark seeds' tall peaks stand over a lower network of
    // ground, negative for light seeds, near 0 when the texture does not
    // tell. Painted heads of either kind give 0.5 to 0.8 either way.
    double darkSkew = 0.0;
    // Why no blobs were sought, a phrase without a full stop; empty when
    // they were.
    std::string problem;
};

constexpr double MIN_FAINT_SCORE = 0.15;

BlobField FindBlobs(const PlaneImage& gray, const HeadEstimate& head, const BlobSearch& search);
