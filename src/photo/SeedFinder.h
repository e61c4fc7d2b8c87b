#pragma once

#include "analysis/Delaunay.h"
#include "photo/Photo.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Positions in a photograph, in pixels: x to the right from the left edge,
// y up from the lower edge, so that a spiral turns the way a person sees it
// turn in the picture (the analysis' axes). The photograph covers [0, width]
// x [0, height]; the centre of the pixel in column i from the left and row j
// from the top is at (i + 0.5, height - j - 0.5).

// Whether the seeds are darker or lighter than the ground between them.
enum class SeedPolarity { Auto, Dark, Light };

// "auto", "dark", "light".
const char* SeedPolarityName(SeedPolarity polarity);

// A disc of the photograph (pixels, axes as above).
struct PhotoDisc
{
    double x = 0.0;
    double y = 0.0;
    double radius = 0.0;
};

// Seeds closer than this (pixels) are not resolved: the smallest scale of
// the blob filter needs a few pixels a seed.
constexpr double MIN_SEED_SPACING = 4.0;

struct SeedFinderOptions
{
    // The distance between neighbouring seeds, in pixels, at least
    // MIN_SEED_SPACING and at most half the photograph's longer side; read
    // from the photograph's texture when not given (0). The texture still
    // says how the spacing changes across the head.
    double spacing = 0.0;
    // The centre of the head; found from the photograph when not given.
    std::optional<PlanePoint> centre;
    // Only seeds inside this disc are looked for.
    std::optional<PhotoDisc> region;
    SeedPolarity polarity = SeedPolarity::Auto;
    // Seeds whose score is below this are left out, unless the lattice of
    // their neighbours predicts them (then they are kept as inferred). In
    // [0, 1].
    double minScore = 0.3;
    // Asked between the finder's steps (each well under a second on the
    // largest photograph): false stops the search, which then finds
    // nothing and says it was stopped. Empty: never stopped.
    std::function<bool()> keepGoing;
};

// A seed found.
struct FoundSeed
{
    double x = 0.0;
    double y = 0.0;
    double size = 0.0; // diameter, pixels, read from the scale that answers best
    // How plainly the photograph shows the seed, in [0, 1]: its blob
    // response against the local contrast of the head's texture.
    double score = 0.0;
    // Kept only because its neighbours' lattice predicts a seed there, the
    // photograph showing it too faintly on its own.
    bool inferred = false;
};

// The distance between neighbouring seeds at a distance from the head's
// centre.
struct SpacingSample
{
    double distance = 0.0;
    double spacing = 0.0;
};

struct SeedHead
{
    PlanePoint centre;
    double radius = 0.0; // of the disc that holds the seeds found
    // The median distance between neighbouring seeds, and the same by
    // distance from the centre, innermost first.
    double spacing = 0.0;
    std::vector<SpacingSample> spacingProfile;
    SeedPolarity polarity = SeedPolarity::Dark; // as decided, never Auto
};

struct SeedFinding
{
    std::vector<FoundSeed> seeds; // sorted by y, then x
    SeedHead head;
    // Why no seeds were found, a sentence without a full stop ("no plant
    // head found: no part of the photograph shows a regular texture of
    // blobs", "the seed spacing must be between 4 and 2000 pixels, not
    // 1"); empty when they were.
    std::string problem;

    // Why the seeds found may not be right although some were found, a
    // sentence without a full stop ("the photograph shows light seeds, not
    // dark ones as given: the seeds found may be the gaps between them");
    // empty when there is no doubt.
    std::string doubt;

    // keepGoing said false: nothing was found, and `problem` says so.
    bool stopped = false;

    bool Ok() const { return problem.empty(); }
};

// Finds the seed centres of the plant head in `photo`. The result depends
// only on the photograph and the options, bit for bit, whatever the number
// of threads OpenCV is set to (the finder works on one).
SeedFinding FindSeeds(const Photo& photo, const SeedFinderOptions& options);
