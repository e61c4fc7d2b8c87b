#pragma once

#include <string>

namespace CLI {
class App;
}
class CWhorlanModel;

// The options every pattern command shares: the two separations and the view
// the pattern is computed for.
struct PatternOptions
{
    double angle = 0.0;      // fraction of a full circle
    double radius = 0.1;     // pixels (arithmetic) or growth ratio (geometric)
    bool arithmetic = false;
    int width = 627;
    int height = 479;
    bool noSliders = false;
    std::string graph = "density";
    bool fractionPanel = false;
    std::string format = "json";
};

void AddPatternOptions(CLI::App& command, PatternOptions& options);
// --size WIDTHxHEIGHT, each side 1..100000 pixels.
void AddSizeOption(CLI::App& command, int& width, int& height);
// --format json|csv, for the commands that print data.
void AddFormatOption(CLI::App& command, PatternOptions& options);

// Lays out a view of the requested client size with the requested display
// switches and computes the pattern for the two separations, the way the
// program does at a point of a surface-plot sweep.
void ComputePattern(const PatternOptions& options, CWhorlanModel& model);
