#pragma once

class CDocumentSink;
struct PointsAnalysis;

// Writes the analysis of a measured set as the one JSON document
// `whorlan-cli analyze --points` prints (a CJsonWriter) and
// whorlan.analyze_points hands over as a dict (its own sink), keys in the
// order printed:
//
//   {"points", "centre": [x, y], "divergence", "divergence_degrees",
//    "divergence_uncertainty", "divergence_reason",
//    "continued_fraction", "convergents", ("continued_fraction_truncated"),
//    "fit": {"annulus", "annuli", "pair", "residual"},
//    "annuli": [{"from_distance", "to_distance", "points", "pair",
//                "candidate", "confidence", "reason", "jugacy", "share",
//                "third", "handedness", "kind", "voronoi"}],
//    "transitions"}
//
// Without a divergence its degrees, uncertainty and "fit" are null, the
// expansion is empty and "divergence_reason" says why; with one the reason
// is null. The uncertainty is one standard error, in turns as the
// divergence is. An annulus without a pair it is sure of has null "pair",
// "jugacy", "handedness" and "kind" and a "reason"; its best guess, if it
// has one, is "candidate" (null when the lattice could not be read), which
// a reported pair equals. "third" is null without a third family. "fit"'s
// "annulus" (the outermost fitted to) and "annuli" index "annuli".
void WritePointsAnalysisJson(const PointsAnalysis& analysis, CDocumentSink& json);
