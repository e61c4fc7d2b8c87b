/*
 * Turns finished analysis results into a stream of calls on a CDocumentSink, computing nothing
 * itself. WriteAnalysisJson opens and closes the outer object and calls the other writers at the
 * places where their keys or values belong. The sink is the only state they share, so the order of
 * calls is the order of the document, and each Key must be followed by exactly one value, array or
 * object.
 */
#include "analysis/AnalysisJson.h"

#include "analysis/PatternAnalysis.h"
#include "export/DocumentSink.h"

#include <string>

// Opens no object of its own: its keys land in whichever object the caller has open, so it must be
// called where a key may come next.
void WriteContinuedFractionJson(const ContinuedFraction& fraction, CDocumentSink& json)
{
    json.Key("continued_fraction");
    json.BeginArray();
    for (const std::uint64_t term : fraction.terms)
        json.Unsigned(term);
    json.EndArray();
    json.Key("convergents");
    json.BeginArray();
    // Each convergent is its own two-element array, p before q: p = 3 and q = 8 give [3, 8].
    for (const Convergent& c : fraction.convergents) {
        json.BeginArray();
        json.Unsigned(c.p);
        json.Unsigned(c.q);
        json.EndArray();
    }
    json.EndArray();
    if (fraction.truncated) {
        json.Key("continued_fraction_truncated");
        json.Bool(true);
    }
}

void WritePairJson(CDocumentSink& json, ParastichyPair pair)
{
    // Both branches write exactly one value, because callers have already written the key;
    // returning without the null would leave that key dangling.
    if (pair.Empty()) {
        json.Null();
        return;
    }
    json.BeginArray();
    json.Integer(pair.m);
    json.Integer(pair.n);
    json.EndArray();
}

void WriteVoronoiJson(const VoronoiSummary& voronoi, CDocumentSink& json)
{
    json.BeginObject();
    json.Key("cells");
    json.Integer(voronoi.cells);
    // Readers must take a missing key as zero.
    if (voronoi.unbounded != 0) {
        json.Key("unbounded");
        json.Integer(voronoi.unbounded);
    }
    json.Key("mean_area");
    json.Number(voronoi.meanArea);
    json.Key("area_cv");
    json.Number(voronoi.areaCv);
    json.Key("covering");
    json.Number(voronoi.covering);
    json.Key("sides");
    json.BeginObject();
    // Object keys must be strings, so the side count is converted: an entry of 5 sides and 12
    // cells becomes "5": 12.
    for (const auto& [sides, cells] : voronoi.sides) {
        json.Key(std::to_string(sides));
        json.Integer(cells);
    }
    json.EndObject();
    json.Key("entropy");
    json.Number(voronoi.entropy);
    json.EndObject();
}

void WriteAnalysisJson(const PatternAnalysis& a, double stopDistance, CDocumentSink& json)
{
    json.BeginObject();
    json.Key("divergence");
    json.Number(a.divergence);
    json.Key("divergence_degrees");
    json.Number(a.divergenceDegrees);
    WriteContinuedFractionJson(a.continuedFraction, json);
    if (a.geometric) {
        json.Key("lattice");
        json.BeginObject();
        json.Key("rise");
        json.Number(a.rise);
        json.Key("principal_pair");
        // Written without the empty test of WritePairJson, so this pair is never null.
        json.BeginArray();
        json.Integer(a.lattice.m);
        json.Integer(a.lattice.n);
        json.EndArray();
        json.EndObject();
    }

    json.Key("annuli");
    json.BeginArray();
    for (const AnnulusAnalysis& ring : a.annuli) {
        json.BeginObject();
        json.Key("from_distance");
        json.Number(ring.summary.fromDistance);
        json.Key("to_distance");
        json.Number(ring.summary.toDistance);
        json.Key("points");
        json.Integer(ring.summary.loci);
        json.Key("pair");
        WritePairJson(json, ring.summary.pair);
        json.Key("share");
        json.Number(ring.summary.share);
        // Not-a-number stands for "none" and is written as null.
        json.Key("rise");
        json.Number(ring.rise);
        json.Key("principal_pair");
        WritePairJson(json, ring.principalPair);
        // Key and object are skipped together.
        if (ring.measuredVoronoi) {
            json.Key("voronoi");
            WriteVoronoiJson(ring.voronoi, json);
        }
        json.EndObject();
    }
    json.EndArray();
    json.Key("transitions");
    json.BeginArray();
    for (const double distance : a.transitions)
        json.Number(distance);
    json.EndArray();
    json.Key("stop_distance");
    WholeOrNumber(json, stopDistance);
    json.Key("packing");
    json.Number(a.packing.fraction);
    json.Key("overlapping_circles");
    json.Integer(a.packing.overlapping);
    json.EndObject();
}
