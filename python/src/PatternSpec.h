#pragma once

#include <string>

class CWhorlanModel;

// What makes one pattern: the two separations and the view it is computed
// for, with the same meaning and defaults as the options of `whorlan-cli
// loci`.
struct PatternSpec
{
    double angle = 0.0;  // fraction of a full circle
    double radius = 0.1; // pixels (arithmetic) or growth ratio (geometric)
    bool arithmetic = false;
    int width = 627;
    int height = 479;
    bool sliders = true;
    std::string graph = "density"; // density, radius or none
    bool fractionPanel = false;
};

// Throws std::invalid_argument with the command line's message for a value
// it would refuse.
void CheckPatternSpec(const PatternSpec& spec);

// Lays out a fresh model's view for the spec and computes the pattern the
// way the command line does: the two separations taken as a sweep point's.
void ComputePattern(const PatternSpec& spec, CWhorlanModel& model);
