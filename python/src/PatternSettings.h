#pragma once

#include "model/StillPattern.h"

// Throws std::invalid_argument with the command line's message for a value
// it would refuse.
void CheckPatternSettings(const StillPatternSettings& settings);

// The same for a pattern in model units (count or extent): their ranges,
// and neither together nor with a window keyword changed from its default.
void CheckModelUnits(const StillPatternSettings& settings);
