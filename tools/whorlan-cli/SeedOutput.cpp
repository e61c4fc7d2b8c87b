#include "SeedOutput.h"

#include "export/JsonWriter.h"
#include "export/NumberText.h"

#include <sstream>

std::string SeedCsv(const SeedFinding& finding)
{
    std::string text = "x,y,size,score,inferred\n";
    for (const FoundSeed& seed : finding.seeds)
        text += ShortestNumberText(seed.x) + ',' + ShortestNumberText(seed.y) + ',' + ShortestNumberText(seed.size) +
                ',' + ShortestNumberText(seed.score) + ',' + (seed.inferred ? "1\n" : "0\n");
    return text;
}

std::string SeedJson(const SeedFinding& finding, int width, int height)
{
    std::ostringstream text;
    {
        CJsonWriter json(text);
        const SeedHead& head = finding.head;
        json.BeginObject();
        json.Key("width");
        json.Integer(width);
        json.Key("height");
        json.Integer(height);
        json.Key("head");
        json.BeginObject();
        json.Key("centre");
        json.BeginArray();
        json.Number(head.centre.x);
        json.Number(head.centre.y);
        json.EndArray();
        json.Key("radius");
        json.Number(head.radius);
        json.Key("spacing");
        json.Number(head.spacing);
        json.Key("spacing_profile");
        json.BeginArray();
        for (const SpacingSample& sample : head.spacingProfile) {
            json.BeginObject();
            json.Key("distance");
            json.Number(sample.distance);
            json.Key("spacing");
            json.Number(sample.spacing);
            json.EndObject();
        }
        json.EndArray();
        json.Key("polarity");
        json.String(SeedPolarityName(head.polarity));
        json.EndObject();
        json.Key("doubt");
        if (finding.doubt.empty())
            json.Null();
        else
            json.String(finding.doubt);
        json.Key("seeds");
        json.BeginArray();
        for (const FoundSeed& seed : finding.seeds) {
            json.BeginObject();
            json.Key("x");
            json.Number(seed.x);
            json.Key("y");
            json.Number(seed.y);
            json.Key("size");
            json.Number(seed.size);
            json.Key("score");
            json.Number(seed.score);
            json.Key("inferred");
            json.Bool(seed.inferred);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
        json.Raw("\n");
    }
    return text.str();
}
