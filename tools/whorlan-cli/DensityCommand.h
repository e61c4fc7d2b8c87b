#pragma once

#include <ostream>

class CWhorlanModel;

// Samples the density of space from the first locus' distance to the last's,
// as the density graph does, and writes the result.
void SamplePatternDensity(CWhorlanModel& model, int samples);
void WriteDensityJson(const CWhorlanModel& model, std::ostream& out);
void WriteDensityCsv(const CWhorlanModel& model, std::ostream& out);
