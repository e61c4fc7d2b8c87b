#pragma once

#include <ostream>

class CWhorlanModel;

// Writes the computed pattern as one JSON object, or as a CSV table of loci.
void WriteLociJson(const CWhorlanModel& model, std::ostream& out);
void WriteLociCsv(const CWhorlanModel& model, std::ostream& out);
