#include "growth/GrowthOutput.h"

#include "analysis/AnalysisJson.h"
#include "export/DocumentSink.h"
#include "export/NumberText.h"

#include <cmath>

namespace {

std::string Field(double value)
{
    return std::isfinite(value) ? ShortestNumberText(value) : std::string();
}

void Pair(CDocumentSink& json, const FrontCount& count)
{
    json.BeginArray();
    json.Integer(count.Smaller());
    json.Integer(count.Larger());
    json.EndArray();
}

} // namespace

std::string HandednessName(int handedness)
{
    return handedness > 0 ? "counterclockwise" : handedness < 0 ? "clockwise" : "";
}

void WriteInhibitionJson(const InhibitionRun& run, const PatternAnalysis& analysis, CDocumentSink& json)
{
    json.BeginObject();
    json.Key("model");
    json.String("inhibition");
    json.Key("exponent");
    json.Number(run.settings.exponent);
    json.Key("count");
    json.Integer(static_cast<std::int64_t>(run.primordia.size()));
    json.Key("primordia");
    json.BeginArray();
    for (const Primordium& p : run.primordia) {
        json.BeginObject();
        json.Key("index");
        json.Integer(p.index);
        json.Key("angle");
        json.Number(p.angle);
        json.Key("G");
        json.Number(p.g);
        json.Key("divergence");
        json.Number(p.divergence);
        json.Key("energy");
        json.Number(p.energy);
        json.Key("distance");
        json.Number(p.distance);
        json.Key("x");
        json.Number(p.x);
        json.Key("y");
        json.Number(p.y);
        json.EndObject();
    }
    json.EndArray();
    json.Key("divergence_degrees");
    json.BeginObject();
    json.Key("mean");
    json.Number(run.meanDivergenceDegrees);
    json.Key("sd");
    json.Number(run.sdDivergenceDegrees);
    json.EndObject();
    json.Key("analysis");
    WriteAnalysisJson(analysis, 1, json);
    json.EndObject();
}

std::string InhibitionCsv(const InhibitionRun& run)
{
    std::string text = "index,angle,G,divergence,energy,distance,x,y\n";
    for (const Primordium& p : run.primordia) {
        text += std::to_string(p.index) + ',' + Field(p.angle) + ',' + Field(p.g) + ',' + Field(p.divergence) + ',' +
                Field(p.energy) + ',' + Field(p.distance) + ',' + Field(p.x) + ',' + Field(p.y) + '\n';
    }
    return text;
}

void WriteDiskJson(const DiskRun& run, const PatternAnalysis& analysis, CDocumentSink& json)
{
    json.BeginObject();
    json.Key("model");
    json.String("disks");
    json.Key("disks");
    json.BeginArray();
    for (const StackedDisk& d : run.disks) {
        json.BeginObject();
        json.Key("index");
        json.Integer(d.index);
        json.Key("x");
        json.Number(d.x);
        json.Key("z");
        json.Number(d.z);
        json.Key("radius");
        json.Number(d.radius);
        json.Key("front_pair");
        Pair(json, d.front);
        json.Key("handedness");
        if (d.front.Handedness() == 0)
            json.Null();
        else
            json.String(HandednessName(d.front.Handedness()));
        json.EndObject();
    }
    json.EndArray();
    json.Key("transitions");
    json.BeginArray();
    for (const FrontTransition& t : run.transitions) {
        json.BeginObject();
        json.Key("index");
        json.Integer(t.index);
        json.Key("z");
        json.Number(t.z);
        json.Key("from");
        Pair(json, t.from);
        json.Key("to");
        Pair(json, t.to);
        json.EndObject();
    }
    json.EndArray();
    json.Key("analysis");
    WriteAnalysisJson(analysis, 1, json);
    json.EndObject();
}

std::string DiskCsv(const DiskRun& run)
{
    std::string text = "index,x,z,radius,m,n,handedness\n";
    for (const StackedDisk& d : run.disks) {
        text += std::to_string(d.index) + ',' + Field(d.x) + ',' + Field(d.z) + ',' + Field(d.radius) + ',' +
                std::to_string(d.front.Smaller()) + ',' + std::to_string(d.front.Larger()) + ',' +
                HandednessName(d.front.Handedness()) + '\n';
    }
    return text;
}

std::string BifurcationCsvHeader()
{
    return "G,start,divergence,sd,m,n,settled\n";
}

std::string BifurcationCsvLine(const BifurcationPoint& p)
{
    std::string line = Field(p.g) + ',' + Field(p.start) + ',' + Field(p.divergence) + ',' + Field(p.sd) + ',';
    if (!p.pair.Empty())
        line += std::to_string(p.pair.m) + ',' + std::to_string(p.pair.n);
    else
        line += ',';
    return line + (p.settled ? ",1\n" : ",0\n");
}
