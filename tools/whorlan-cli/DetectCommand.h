#pragma once

#include "SeedDetectionOptions.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace CLI {
class App;
}
struct Photo;
struct SeedFinding;

// `detect PHOTO`: the seed centres of a plant head in a photograph, as CSV
// or JSON, and optionally a picture of them over the photograph.
struct DetectOptions
{
    std::string photo;
    std::string format = "csv";
    std::string output; // empty: standard output
    std::optional<PlanePoint> centre; // --centre X,Y
    SeedDetectionOptions detection;
    std::string picture; // --picture OUT.png|.svg|.pdf; empty for none
};

// Adds `detect` and its options to the application; returns the command.
CLI::App* AddDetectCommand(CLI::App& app, DetectOptions& options);

// Writes the picture of the seeds found (--picture); returns the exit status.
using SeedPictureWriter = std::function<int(const Photo& photo, const SeedFinding& finding)>;

// Reads the photograph, finds its seeds and prints or writes them, after
// writing the picture through `picture` when one is asked for (the painting
// module passes it: this half links no Qt). Returns the exit status.
int RunDetect(const DetectOptions& options, const SeedPictureWriter& picture = {});

// RunDetect with the picture written as --picture asks (in the painting
// module, qt/DetectRun.cpp).
int RunDetectWithPicture(const DetectOptions& options, int argc, char** argv);

// The photograph at `path` and its seeds, or the one line that refuses it
// (naming the file) in `problem`. Shared by `detect` and `analyze --photo`.
struct DetectedPhoto
{
    std::unique_ptr<Photo> photo;
    std::unique_ptr<SeedFinding> finding;
};
std::string DetectSeeds(const std::string& path, const SeedFinderOptions& finder, DetectedPhoto& detected);
