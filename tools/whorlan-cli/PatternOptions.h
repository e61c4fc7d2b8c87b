#pragma once

#include "model/StillPattern.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}
// The options every pattern command shares: the pattern (the two
// separations and the view it is computed for) and the output format.
struct PatternOptions
{
    StillPatternSettings pattern;
    std::string format = "json";
    // What --count and --extent read, moved into `pattern` when given.
    int count = 0;
    double extent = 0.0;
    // The options of the command that describe a window, which a pattern in
    // model units has not: refused with --count or --extent.
    std::vector<std::string> windowOptions;
};

// --angle (within MAX_ANGLE_TURNS either way), --radius (an arithmetic step
// up to MAX_ARITHMETIC_STEP), --arithmetic, --size and the display
// switches. Also sets the command's parse-complete callback, which refuses
// options that are bad only together (see CheckPatternOptions).
void AddPatternOptions(CLI::App& command, PatternOptions& options);
// --count N and --extent R: the pattern in the model's own units, about the
// origin, instead of a window's. `drawingOptions` are the command's own
// options that draw parts of a window (render's graph and panel), refused
// with them as the window switches are. After AddPatternOptions.
void AddModelUnitOptions(CLI::App& command, PatternOptions& options, const std::vector<std::string>& drawingOptions);
// Why the options cannot be used together (one line naming the option);
// empty when they can. `windowGiven`: the window options on the command
// line.
std::string CheckPatternOptions(const PatternOptions& options, const std::vector<std::string>& windowGiven = {});
// --size WIDTHxHEIGHT, each side MIN_CLIENT_SIDE..MAX_CLIENT_SIDE pixels.
void AddSizeOption(CLI::App& command, int& width, int& height);
// --format json|csv, for the commands that print data.
void AddFormatOption(CLI::App& command, PatternOptions& options);

// The pattern the options ask for: the separations, the client size and
// the display switches.
StillPatternSettings StillSettings(const PatternOptions& options);
