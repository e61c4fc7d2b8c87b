#pragma once

#include "model/StillPattern.h"

// Throws std::invalid_argument with the command line's message for a value
// it would refuse.
void CheckPatternSettings(const StillPatternSettings& settings);
