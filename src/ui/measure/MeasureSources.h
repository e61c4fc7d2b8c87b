#pragma once

#include "MeasureDocument.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Photo;

// Where the Measure window's points come from: a CSV file of centres, or
// the seeds found in a photograph as `whorlan-cli detect` finds them with
// its default options. The refusals are the command line's own lines, so
// that a file refused by one is refused by the other in the same words.

// Whether the file's first bytes are those of a PNG, JPEG or TIFF image
// (however damaged the rest); false for anything else, unreadable included.
bool LooksLikeImage(const std::string& path);

// The points of a CSV file, none of them inferred; why it is refused, or
// an empty string.
std::string ReadMeasuredPoints(const std::string& path, std::vector<MeasuredPoint>& points);

// A photograph and the seeds found in it.
struct PhotoSeeds
{
    std::shared_ptr<const Photo> photo;
    std::vector<MeasuredPoint> points;
    // Why the seeds found may be wrong although they can be analysed (the
    // command line's warning); empty when there is no doubt.
    std::string doubt;
};

// Reads the photograph and finds its seeds; `keepGoing` is asked between the
// finder's steps and stops it when false. Why the photograph gives no points
// to analyse (unreadable, no head, too few seeds, two at one place,
// stopped), or an empty string.
std::string DetectPhotoSeeds(const std::string& path, const std::function<bool()>& keepGoing, PhotoSeeds& seeds);
