#include "DensityCommand.h"

#include "NumberText.h"
#include "model/WhorlanModel.h"

#include <nlohmann/json.hpp>

void WriteDensityJson(const CWhorlanModel& model, std::ostream& out)
{
    nlohmann::ordered_json doc;
    doc["count"] = model.m_nDensityCount;
    doc["max_density"] = model.m_dMaxDensity;
    // No sample above 0 leaves the radius of the maximum unset.
    if (model.m_dMaxDensity > 0.0)
        doc["max_density_radius"] = model.m_dMaxDensityRadius;
    else
        doc["max_density_radius"] = nullptr;
    auto& samples = doc["samples"] = nlohmann::ordered_json::array();
    for (int s = 0; s < model.m_nDensityCount; ++s)
        samples.push_back({{"radius", model.m_density[s].radius}, {"density", model.m_density[s].density}});
    out << doc.dump() << '\n';
}

void WriteDensityCsv(const CWhorlanModel& model, std::ostream& out)
{
    out << "radius,density\n";
    for (int s = 0; s < model.m_nDensityCount; ++s)
        out << ShortestText(model.m_density[s].radius) << ',' << ShortestText(model.m_density[s].density) << '\n';
}
