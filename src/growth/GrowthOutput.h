#pragma once

#include "growth/Bifurcation.h"
#include "growth/DiskStacking.h"
#include "growth/InhibitionModel.h"

#include <string>
#include <vector>

class CDocumentSink;
struct PatternAnalysis;

// The documents `whorlan-cli grow` and `bifurcation` write, and the Python
// module builds as dicts (the JSON writer and the Python builder are both
// document sinks). Numbers that are not defined (G and divergence of
// primordium 0, the energy of a start primordium, a distance past the
// largest double) are null in JSON and empty in CSV.

void WriteInhibitionJson(const InhibitionRun& run, const PatternAnalysis& analysis, CDocumentSink& json);
std::string InhibitionCsv(const InhibitionRun& run);

void WriteDiskJson(const DiskRun& run, const PatternAnalysis& analysis, CDocumentSink& json);
std::string DiskCsv(const DiskRun& run);

// "G,start,divergence,sd,m,n,settled" and one line a point; settled is 1
// or 0 (see SETTLED_SD_DEGREES), last so that readers of the earlier six
// columns keep working.
std::string BifurcationCsvHeader();
std::string BifurcationCsvLine(const BifurcationPoint& point);

// "counterclockwise", "clockwise", or empty for a front with as many links
// up as down: the words `analyze --points` uses, for the stack seen from
// above with x turning counterclockwise, so that one reader serves both.
std::string HandednessName(int handedness);
