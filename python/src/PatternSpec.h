#pragma once

#include "model/StillPattern.h"

// What makes one pattern: the two separations and the view it is computed
// for, with the same meaning and defaults as the options of `whorlan-cli
// loci`.
using PatternSpec = StillPatternSettings;

// Throws std::invalid_argument with the command line's message for a value
// it would refuse.
void CheckPatternSpec(const PatternSpec& spec);
