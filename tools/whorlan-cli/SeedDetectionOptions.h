#pragma once

#include "photo/SeedFinder.h"

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
} // namespace CLI

// The options that steer the seed finder, the same for `detect` and
// `analyze --photo`: --spacing, --region, --dark, --light and --min-score.
// The head's centre (--centre) is left to each command, since `analyze`
// gives it to the analysis too.
struct SeedDetectionOptions
{
    double spacing = 0.0; // pixels; 0 leaves it to the finder
    std::optional<PhotoDisc> region; // axes of SeedFinder.h: y up
    bool dark = false;
    bool light = false;
    double minScore = SeedFinderOptions{}.minScore;
};

// Adds the options; returns them, so that a command can make them need
// another option (analyze: --photo).
std::vector<CLI::Option*> AddSeedDetectionOptions(CLI::App& command, SeedDetectionOptions& options);

// Reads `count` numbers separated by commas ("X,Y", "X,Y,R") into `values`;
// why the text is refused, or empty. `form` names the form in the message.
std::string ReadNumberList(const std::string& text, std::size_t count, const std::string& form,
                           std::vector<double>& values);

// The finder's options for these, with the head's centre when given.
SeedFinderOptions FinderOptionsOf(const SeedDetectionOptions& options, const std::optional<PlanePoint>& centre);
