#include "LociCommand.h"

#include "NumberText.h"
#include "export/JsonWriter.h"
#include "model/PatternEngine.h"
#include "model/StillPattern.h"

#include <charconv>
#include <string>

void WriteLociJson(const CPatternEngine& pattern, const StillPatternSettings& settings, std::ostream& out)
{
    CJsonWriter json(out);
    json.BeginObject();
    json.Key("client");
    if (settings.InModelUnits()) {
        json.Null();
    } else {
        json.BeginArray();
        json.Integer(settings.width);
        json.Integer(settings.height);
        json.EndArray();
    }
    json.Key("angle_step");
    json.Number(pattern.m_dAngleStep);
    json.Key("radius_step");
    json.Number(pattern.m_dRadiusStep);
    json.Key("first_radius");
    json.Number(pattern.m_dFirstRadius);
    json.Key("centre");
    json.BeginArray();
    json.Number(pattern.Inputs().centreX);
    json.Number(pattern.Inputs().centreY);
    json.EndArray();
    json.Key("stop_distance");
    WholeOrNumber(json, pattern.Inputs().stopDistance);
    json.Key("sequence_interval");
    json.Integer(pattern.SequenceInterval());
    json.Key("loci");
    json.BeginArray();
    for (int i = 0; i < pattern.m_nLoci; ++i) {
        const Locus& locus = pattern.m_loci[i];
        json.BeginObject();
        json.Key("angle");
        json.Number(locus.angle);
        json.Key("distance");
        json.Number(locus.distance);
        json.Key("radius");
        json.Number(locus.radius);
        json.Key("constrained_by");
        if (i == 0)
            json.Null();
        else
            json.Integer(locus.constrainedBy);
        json.Key("x");
        json.Number(locus.x);
        json.Key("y");
        json.Number(UpwardY(settings, locus.y));
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    json.Raw("\n");
}

void WriteLociCsv(const CPatternEngine& pattern, const StillPatternSettings& settings, std::ostream& out)
{
    std::string text = "index,angle,distance,radius,constrained_by,x,y\n";
    char index[16];
    for (int i = 0; i < pattern.m_nLoci; ++i) {
        const Locus& locus = pattern.m_loci[i];
        text.append(index, std::to_chars(index, index + sizeof index, i).ptr);
        text += ',';
        text += ShortestText(locus.angle);
        text += ',';
        text += ShortestText(locus.distance);
        text += ',';
        text += ShortestText(locus.radius);
        text += ',';
        if (i > 0)
            text.append(index, std::to_chars(index, index + sizeof index, locus.constrainedBy).ptr);
        text += ',';
        text += ShortestText(locus.x);
        text += ',';
        text += ShortestText(UpwardY(settings, locus.y));
        text += '\n';
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
