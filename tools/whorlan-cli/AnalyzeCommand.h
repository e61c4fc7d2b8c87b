#pragma once

#include "PatternOptions.h"
#include "SeedDetectionOptions.h"

#include <functional>
#include <ostream>
#include <string>

namespace CLI {
class App;
}
class CPatternEngine;
struct PatternAnalysis;
struct Photo;
struct PointsAnalysis;
struct VoronoiSummary;

struct AnalyzeOptions
{
    int annuli = 5;
    std::string format = "json";
    // --points FILE ("-" for standard input): a measured set instead of the
    // pattern the pattern options compute; empty for none.
    std::string points;
    // --photo FILE: the seeds found in a photograph instead, by the finder
    // steered by `detection`; empty for none.
    std::string photo;
    SeedDetectionOptions detection;
    bool centreGiven = false; // --centre X,Y
    double centreX = 0.0;
    double centreY = 0.0;
    // --picture OUT.png|.svg|.pdf: the counted spirals drawn over the
    // points; empty for none. --voronoi adds the counted cells.
    std::string picture;
    bool voronoi = false;
};

// --annuli, --format, --points, --photo with the seed finder's options,
// --centre, --picture and --voronoi. With --points or --photo the pattern
// options --angle and --radius are no longer required and may not be given.
void AddAnalyzeOptions(CLI::App& command, AnalyzeOptions& options);

// The analysis as one JSON object, or as a readable summary.
void WriteAnalysisJson(const PatternAnalysis& analysis, double stopDistance, std::ostream& out);
void WriteAnalysisText(const PatternAnalysis& analysis, double stopDistance, std::ostream& out);
void WritePointsJson(const PointsAnalysis& analysis, std::ostream& out);
void WritePointsText(const PointsAnalysis& analysis, std::ostream& out);

// What the picture of an analysis is drawn from: either the measured set's
// analysis (over the photograph its points were found in, with --photo),
// or a computed pattern and its analysis.
struct AnalysisResults
{
    const PointsAnalysis* points = nullptr;
    const Photo* photo = nullptr;
    const CPatternEngine* engine = nullptr;
    const PatternAnalysis* pattern = nullptr;
};
// Writes the picture (--picture) and returns the exit status.
using AnalysisPictureWriter = std::function<int(const AnalysisResults&)>;

// Reads the points or computes the pattern, analyses it and prints the
// result, after writing the picture through `picture` when one is asked
// for (the painting module passes it: this half links no Qt). Returns the
// process exit status.
int RunAnalyze(const PatternOptions& pattern, const AnalyzeOptions& options, const AnalysisPictureWriter& picture = {});

// RunAnalyze with the picture written as --picture asks (in the painting
// module, qt/AnalyzeRun.cpp).
int RunAnalyzeWithPicture(const PatternOptions& pattern, const AnalyzeOptions& options, int argc, char** argv);
