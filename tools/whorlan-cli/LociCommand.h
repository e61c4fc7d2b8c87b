#pragma once

#include <ostream>

class CPatternEngine;
struct StillPatternSettings;

// Writes the pattern computed for `settings` as one JSON object, or as a CSV table of loci.
void WriteLociJson(const CPatternEngine& pattern, const StillPatternSettings& settings, std::ostream& out);
void WriteLociCsv(const CPatternEngine& pattern, std::ostream& out);
