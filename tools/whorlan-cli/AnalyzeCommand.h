#pragma once

#include "PatternOptions.h"

#include <ostream>
#include <string>

namespace CLI {
class App;
}
struct PatternAnalysis;

struct AnalyzeOptions
{
    int annuli = 5;
    std::string format = "json";
};

void AddAnalyzeOptions(CLI::App& command, AnalyzeOptions& options);

// The analysis as one JSON object, or as a readable summary.
void WriteAnalysisJson(const PatternAnalysis& analysis, int stopDistance, std::ostream& out);
void WriteAnalysisText(const PatternAnalysis& analysis, int stopDistance, std::ostream& out);

// Computes the pattern, analyses it and prints the result; returns the
// process exit status.
int RunAnalyze(const PatternOptions& pattern, const AnalyzeOptions& options);
