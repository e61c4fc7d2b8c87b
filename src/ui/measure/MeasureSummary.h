#pragma once

#include <QString>

#include <string>

struct PointsAnalysis;

// The texts the Measure window shows and copies of an analysis.

// The analysis as `whorlan-cli analyze --points` prints it: one JSON
// document and a line feed.
std::string PointsAnalysisJsonText(const PointsAnalysis& analysis);

// A short reading of the analysis for the side panel: the points and their
// centre, the fitted divergence with its uncertainty and continued
// fraction, and per annulus its pair (or why there is none), share,
// handedness and kind.
QString MeasureSummaryText(const PointsAnalysis& analysis);

// "137.508° ± 0.012°": degrees to the decimal of the second significant
// digit of the standard error, the digits the measurement supports.
QString DegreesWithError(double degrees, double error);
