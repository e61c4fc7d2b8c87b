#pragma once

#include <ostream>

class CPatternEngine;

// Writes the density table as SamplePatternDensity left it.
void WriteDensityJson(const CPatternEngine& pattern, std::ostream& out);
void WriteDensityCsv(const CPatternEngine& pattern, std::ostream& out);
