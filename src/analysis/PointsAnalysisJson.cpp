#include "analysis/PointsAnalysisJson.h"

#include "analysis/AnalysisJson.h"
#include "analysis/PointsAnalysis.h"
#include "export/DocumentSink.h"

void WritePointsAnalysisJson(const PointsAnalysis& a, CDocumentSink& json)
{
    json.BeginObject();
    json.Key("points");
    json.Integer(static_cast<std::int64_t>(a.points.size()));
    json.Key("centre");
    json.BeginArray();
    json.Number(a.centre.x);
    json.Number(a.centre.y);
    json.EndArray();

    json.Key("divergence");
    if (a.fitted)
        json.Number(a.divergence);
    else
        json.Null();
    json.Key("divergence_degrees");
    if (a.fitted)
        json.Number(a.divergenceDegrees);
    else
        json.Null();
    json.Key("divergence_uncertainty");
    if (a.fitted)
        json.Number(a.divergenceUncertainty);
    else
        json.Null();
    json.Key("divergence_reason");
    if (a.fitted)
        json.Null();
    else
        json.String(a.reason);
    WriteContinuedFractionJson(a.continuedFraction, json);
    json.Key("fit");
    if (a.fitted) {
        json.BeginObject();
        json.Key("annulus");
        json.Integer(a.fitAnnulus);
        json.Key("annuli");
        json.BeginArray();
        for (const int g : a.fitAnnuli)
            json.Integer(g);
        json.EndArray();
        json.Key("pair");
        WritePairJson(json, a.annuli[static_cast<std::size_t>(a.fitAnnulus)].pair);
        json.Key("residual");
        json.Number(a.residual);
        json.EndObject();
    } else {
        json.Null();
    }

    json.Key("annuli");
    json.BeginArray();
    for (const PointsAnnulus& ring : a.annuli) {
        json.BeginObject();
        json.Key("from_distance");
        json.Number(ring.fromDistance);
        json.Key("to_distance");
        json.Number(ring.toDistance);
        json.Key("points");
        json.Integer(ring.points);
        json.Key("pair");
        WritePairJson(json, ring.pair);
        json.Key("candidate");
        WritePairJson(json, ring.candidate);
        json.Key("confidence");
        json.Number(ring.confidence);
        json.Key("reason");
        if (ring.pair.Empty())
            json.String(ring.reason);
        else
            json.Null();
        json.Key("jugacy");
        if (ring.pair.Empty())
            json.Null();
        else
            json.Integer(ring.jugacy);
        json.Key("share");
        json.Number(ring.share);
        json.Key("third");
        if (ring.third > 0)
            json.Integer(ring.third);
        else
            json.Null();
        json.Key("handedness");
        if (const char* name = HandednessName(ring.handedness))
            json.String(name);
        else
            json.Null();
        json.Key("kind");
        if (ring.pair.Empty())
            json.Null();
        else
            json.String(KindName(ring.kind));
        json.Key("voronoi");
        WriteVoronoiJson(ring.voronoi, json);
        json.EndObject();
    }
    json.EndArray();
    json.Key("transitions");
    json.BeginArray();
    for (const double distance : a.transitions)
        json.Number(distance);
    json.EndArray();
    json.EndObject();
}
