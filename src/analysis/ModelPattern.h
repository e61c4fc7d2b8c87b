#pragma once

#include "analysis/PlacedPattern.h"

class CPatternEngine;

// The pattern the engine last computed, as the analysis takes it: its loci,
// centre, stop distance, full circle and separations in force. The points
// are the engine's own table, so the engine must outlive the result.
PlacedPattern PlacedPatternOf(const CPatternEngine& engine);
