#include "DensityCommand.h"

#include "NumberText.h"
#include "export/JsonWriter.h"
#include "model/PatternEngine.h"

#include <string>

void WriteDensityJson(const CPatternEngine& pattern, std::ostream& out)
{
    CJsonWriter json(out);
    json.BeginObject();
    json.Key("count");
    json.Integer(pattern.m_nDensityCount);
    json.Key("max_density");
    json.Number(pattern.m_dMaxDensity);
    // No sample above 0 leaves the radius of the maximum unset.
    json.Key("max_density_radius");
    if (pattern.m_dMaxDensity > 0.0)
        json.Number(pattern.m_dMaxDensityRadius);
    else
        json.Null();
    json.Key("samples");
    json.BeginArray();
    for (int s = 0; s < pattern.m_nDensityCount; ++s) {
        json.BeginObject();
        json.Key("radius");
        json.Number(pattern.m_density[s].radius);
        json.Key("density");
        json.Number(pattern.m_density[s].density);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    json.Raw("\n");
}

void WriteDensityCsv(const CPatternEngine& pattern, std::ostream& out)
{
    std::string text = "radius,density\n";
    for (int s = 0; s < pattern.m_nDensityCount; ++s) {
        text += ShortestText(pattern.m_density[s].radius);
        text += ',';
        text += ShortestText(pattern.m_density[s].density);
        text += '\n';
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
