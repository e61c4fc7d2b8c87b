#pragma once

#include "model/StillPattern.h"

#include <string>

namespace CLI {
class App;
}
// The options every pattern command shares: the pattern (the two
// separations and the view it is computed for) and the output format.
struct PatternOptions
{
    StillPatternSettings pattern;
    std::string format = "json";
};

// --angle (within MAX_ANGLE_TURNS either way), --radius (an arithmetic step
// up to MAX_ARITHMETIC_STEP), --arithmetic, --size and the display
// switches. Also sets the command's parse-complete callback, which refuses
// options that are bad only together (see CheckPatternOptions).
void AddPatternOptions(CLI::App& command, PatternOptions& options);
// Why the options cannot be used together (one line naming the option);
// empty when they can.
std::string CheckPatternOptions(const PatternOptions& options);
// --size WIDTHxHEIGHT, each side MIN_CLIENT_SIDE..MAX_CLIENT_SIDE pixels.
void AddSizeOption(CLI::App& command, int& width, int& height);
// --format json|csv, for the commands that print data.
void AddFormatOption(CLI::App& command, PatternOptions& options);

// The pattern the options ask for: the separations, the client size and
// the display switches.
StillPatternSettings StillSettings(const PatternOptions& options);
