#pragma once

#include <ostream>

class CPatternEngine;
struct StillPatternSettings;

// Writes the pattern computed for `settings` as one JSON object, or as a CSV
// table of loci. A pattern in model units has no client (null) and its y
// counts upwards (see UpwardY).
void WriteLociJson(const CPatternEngine& pattern, const StillPatternSettings& settings, std::ostream& out);
void WriteLociCsv(const CPatternEngine& pattern, const StillPatternSettings& settings, std::ostream& out);
