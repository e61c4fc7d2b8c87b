#include "LociCommand.h"

#include "NumberText.h"
#include "model/WhorlanModel.h"

#include <nlohmann/json.hpp>

void WriteLociJson(const CWhorlanModel& model, std::ostream& out)
{
    nlohmann::ordered_json doc;
    doc["client"] = {model.m_rcClient.Width(), model.m_rcClient.Height()};
    doc["angle_step"] = model.m_dAngleStep;
    doc["radius_step"] = model.m_dRadiusStep;
    doc["first_radius"] = model.m_dFirstRadius;
    doc["centre"] = {model.PatternCentreX(), model.PatternCentreY()};
    doc["stop_distance"] = model.StopDistance();
    doc["sequence_interval"] = model.SequenceInterval();
    auto& loci = doc["loci"] = nlohmann::ordered_json::array();
    for (int i = 0; i < model.m_nLoci; ++i) {
        const Locus& locus = model.m_loci[i];
        nlohmann::ordered_json item;
        item["angle"] = locus.angle;
        item["distance"] = locus.distance;
        item["radius"] = locus.radius;
        item["constrained_by"] = i == 0 ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(locus.constrainedBy);
        item["x"] = locus.x;
        item["y"] = locus.y;
        loci.push_back(std::move(item));
    }
    out << doc.dump() << '\n';
}

void WriteLociCsv(const CWhorlanModel& model, std::ostream& out)
{
    out << "index,angle,distance,radius,constrained_by,x,y\n";
    for (int i = 0; i < model.m_nLoci; ++i) {
        const Locus& locus = model.m_loci[i];
        out << i << ',' << ShortestText(locus.angle) << ',' << ShortestText(locus.distance) << ','
            << ShortestText(locus.radius) << ',';
        if (i > 0)
            out << locus.constrainedBy;
        out << ',' << ShortestText(locus.x) << ',' << ShortestText(locus.y) << '\n';
    }
}
