#pragma once

#include "analysis/ContinuedFraction.h"
#include "analysis/ParastichyPair.h"

class CDocumentSink;
struct PatternAnalysis;
struct VoronoiSummary;

// Writes the analysis as the one JSON document `whorlan-cli analyze` prints
// (a CJsonWriter) and the Python module hands over as a dict (its own sink),
// keys in the order printed. Pairs are two-element arrays, or null where an
// annulus has none; numbers that are not defined (the rise at the centre,
// the packing of an empty disc) are null; "continued_fraction_truncated"
// appears only when true and "lattice" only for geometric patterns. Each
// annulus ends with "voronoi" when its cells were measured (see
// WriteVoronoiJson).
void WriteAnalysisJson(const PatternAnalysis& analysis, double stopDistance, CDocumentSink& json);

// {"cells", "unbounded" (only when not 0), "mean_area", "area_cv",
// "covering", "sides": {"5": 78, "6": 650, ...} (by number of sides, fewest
// first), "entropy"}; the figures are null when no cell is counted.
void WriteVoronoiJson(const VoronoiSummary& voronoi, CDocumentSink& json);

// "continued_fraction", "convergents" and, only when true,
// "continued_fraction_truncated", as every analysis document writes them.
void WriteContinuedFractionJson(const ContinuedFraction& fraction, CDocumentSink& json);

// A pair as the analysis documents write it: [m, n], or null when empty.
void WritePairJson(CDocumentSink& json, ParastichyPair pair);
