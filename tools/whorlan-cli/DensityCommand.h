#pragma once

#include <ostream>

class CWhorlanModel;

// Writes the density table as SamplePatternDensity left it.
void WriteDensityJson(const CWhorlanModel& model, std::ostream& out);
void WriteDensityCsv(const CWhorlanModel& model, std::ostream& out);
