#include "analysis/AnalysisJson.h"
#include "analysis/PatternAnalysis.h"

#include "PatternFixtures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

std::vector<std::string> Keys(const Json& object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

Json PairOrNull(ParastichyPair pair)
{
    return pair.Empty() ? Json(nullptr) : Json::array({pair.m, pair.n});
}

struct Case
{
    const char* name;
    bool arithmetic;
    double angle;
    double radius;
    int stopDistance;
    int annuli;
};

// Golden angle geometric and arithmetic (the latter also with one locus an
// annulus, the first at the centre); a divergence below 2^-64, whose
// expansion is cut short and whose loci have no pairs; a disc of radius 0.
const Case CASES[] = {
    {"golden geometric", false, 0.381966, 0.05, 300, 5},
    {"golden arithmetic", true, 0.381966, 0.5, 300, 8},
    {"arithmetic, one locus an annulus", true, 0.381966, 100.0, 300, 100},
    {"tiny divergence", false, 1e-30, 0.1, 300, 3},
    {"empty disc", false, 0.381966, 0.1, 0, 2},
};

TEST(AnalysisJson, HoldsEveryFigureOfTheAnalysisInItsPlace)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        const auto model = MakePattern(c.arithmetic, c.angle, c.radius, c.stopDistance);
        const PatternAnalysis a = AnalysePattern(*model, c.annuli);
        const Json doc = AnalysisJson(a, c.stopDistance);

        std::vector<std::string> keys{"divergence", "divergence_degrees", "continued_fraction", "convergents"};
        if (a.continuedFraction.truncated)
            keys.push_back("continued_fraction_truncated");
        if (!c.arithmetic)
            keys.push_back("lattice");
        for (const char* key : {"annuli", "transitions", "stop_distance", "packing", "overlapping_circles"})
            keys.push_back(key);
        EXPECT_EQ(Keys(doc), keys);

        EXPECT_EQ(doc["divergence"].get<double>(), a.divergence);
        EXPECT_EQ(doc["divergence_degrees"].get<double>(), a.divergenceDegrees);
        EXPECT_EQ(doc["continued_fraction"], Json(a.continuedFraction.terms));
        ASSERT_EQ(doc["convergents"].size(), a.continuedFraction.convergents.size());
        for (std::size_t k = 0; k < a.continuedFraction.convergents.size(); ++k) {
            const Convergent& cv = a.continuedFraction.convergents[k];
            EXPECT_EQ(doc["convergents"][k], Json::array({cv.p, cv.q}));
        }
        if (!c.arithmetic) {
            EXPECT_EQ(doc["lattice"]["rise"].get<double>(), a.rise);
            EXPECT_EQ(doc["lattice"]["principal_pair"], Json::array({a.lattice.m, a.lattice.n}));
        }

        ASSERT_EQ(doc["annuli"].size(), a.annuli.size());
        for (std::size_t g = 0; g < a.annuli.size(); ++g) {
            const Json& item = doc["annuli"][g];
            const AnnulusAnalysis& ring = a.annuli[g];
            EXPECT_EQ(Keys(item), (std::vector<std::string>{"from_distance", "to_distance", "loci", "pair", "share",
                                                            "rise", "principal_pair"}));
            EXPECT_EQ(item["from_distance"].get<double>(), ring.summary.fromDistance);
            EXPECT_EQ(item["to_distance"].get<double>(), ring.summary.toDistance);
            EXPECT_EQ(item["loci"], ring.summary.loci);
            EXPECT_EQ(item["pair"], PairOrNull(ring.summary.pair));
            EXPECT_EQ(item["share"].get<double>(), ring.summary.share);
            if (std::isfinite(ring.rise))
                EXPECT_EQ(item["rise"].get<double>(), ring.rise);
            else
                EXPECT_TRUE(item["rise"].is_null());
            EXPECT_EQ(item["principal_pair"], PairOrNull(ring.principalPair));
        }
        EXPECT_EQ(doc["transitions"], Json(a.transitions));
        EXPECT_EQ(doc["stop_distance"], c.stopDistance);
        if (std::isfinite(a.packing.fraction))
            EXPECT_EQ(doc["packing"].get<double>(), a.packing.fraction);
        else
            EXPECT_TRUE(doc["packing"].is_null());
        EXPECT_EQ(doc["overlapping_circles"], a.packing.overlapping);
    }
}

TEST(AnalysisJson, UndefinedFiguresAndMissingPairsAreNull)
{
    // With one locus an annulus, the innermost holds only the centre, where
    // there is no local rise and no lattice.
    const auto arithmetic = MakePattern(true, 0.381966, 100.0);
    const Json rings = AnalysisJson(AnalysePattern(*arithmetic, 100), 300)["annuli"];
    ASSERT_EQ(rings.size(), static_cast<std::size_t>(arithmetic->m_nLoci));
    EXPECT_TRUE(rings[0]["rise"].is_null());
    EXPECT_TRUE(rings[0]["principal_pair"].is_null());
    EXPECT_TRUE(rings[1]["rise"].is_number_float());

    const auto tiny = MakePattern(false, 1e-30, 0.1);
    const Json cut = AnalysisJson(AnalysePattern(*tiny, 3), 300);
    EXPECT_EQ(cut["continued_fraction_truncated"], true);
    EXPECT_TRUE(cut["annuli"][2]["pair"].is_null());

    const auto empty = MakePattern(false, 0.381966, 0.1, 0);
    EXPECT_TRUE(AnalysisJson(AnalysePattern(*empty, 2), 0)["packing"].is_null());
}

} // namespace
