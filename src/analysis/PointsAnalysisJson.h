#pragma once

class CDocumentSink;
struct PointsAnalysis;

// Writes the analysis of a measured set as the one JSON document
// `whorlan-cli analyze --points` prints (a CJsonWriter) and
// whorlan.analyze_points hands over as a dict (its own sink), keys in the
// order printed:
//
//   {"points", "centre": [x, y], "divergence", "divergence_degrees",
//    "continued_fraction", "convergents", ("continued_fraction_truncated"),
//    "fit": {"annulus", "pair", "residual"},
//    "annuli": [{"from_distance", "to_distance", "points", "pair", "share",
//                "third", "handedness", "kind", "voronoi"}],
//    "transitions"}
//
// Without a clear pair the divergence and its degrees and "fit" are null
// and the expansion is empty; an annulus without a pair has null "pair",
// "handedness" and "kind". "third" is null without a third family. "fit"'s
// "annulus" indexes "annuli".
void WritePointsAnalysisJson(const PointsAnalysis& analysis, CDocumentSink& json);
