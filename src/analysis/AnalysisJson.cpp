#include "analysis/AnalysisJson.h"

#include "analysis/PatternAnalysis.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>

namespace {

using Json = nlohmann::ordered_json;

Json PairJson(ParastichyPair pair)
{
    return pair.Empty() ? Json(nullptr) : Json::array({pair.m, pair.n});
}

// Not-a-number stands for "none" and is written as null.
Json NumberJson(double value)
{
    return std::isfinite(value) ? Json(value) : Json(nullptr);
}

} // namespace

nlohmann::ordered_json AnalysisJson(const PatternAnalysis& a, int stopDistance)
{
    Json doc;
    doc["divergence"] = a.divergence;
    doc["divergence_degrees"] = a.divergenceDegrees;
    doc["continued_fraction"] = a.continuedFraction.terms;
    Json convergents = Json::array();
    for (const Convergent& c : a.continuedFraction.convergents)
        convergents.push_back(Json::array({c.p, c.q}));
    doc["convergents"] = std::move(convergents);
    if (a.continuedFraction.truncated)
        doc["continued_fraction_truncated"] = true;
    if (a.geometric)
        doc["lattice"] = {{"rise", a.rise}, {"principal_pair", Json::array({a.lattice.m, a.lattice.n})}};

    Json annuli = Json::array();
    for (const AnnulusAnalysis& ring : a.annuli) {
        Json item;
        item["from_distance"] = ring.summary.fromDistance;
        item["to_distance"] = ring.summary.toDistance;
        item["loci"] = ring.summary.loci;
        item["pair"] = PairJson(ring.summary.pair);
        item["share"] = ring.summary.share;
        item["rise"] = NumberJson(ring.rise);
        item["principal_pair"] = PairJson(ring.principalPair);
        annuli.push_back(std::move(item));
    }
    doc["annuli"] = std::move(annuli);
    doc["transitions"] = a.transitions;
    doc["stop_distance"] = stopDistance;
    doc["packing"] = NumberJson(a.packing.fraction);
    doc["overlapping_circles"] = a.packing.overlapping;
    return doc;
}
