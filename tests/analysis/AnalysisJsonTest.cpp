/*
 * Checks the JSON writers by parsing their text back and comparing it with the analysis it was
 * written from. The expected figures come from the analysis itself, so these tests catch a figure
 * that is missing, misplaced or rounded, not one that was computed wrongly. Patterns and measured
 * points each have a helper that writes and parses, and they share the check of the Voronoi
 * statistics. Parsing into ordered_json keeps the keys in written order, which lets the tests
 * compare that order too.
 */
#include "analysis/AnalysisJson.h"
#include "analysis/PatternAnalysis.h"
#include "analysis/PointsAnalysis.h"
#include "analysis/PointsAnalysisJson.h"
#include "export/JsonWriter.h"

#include "PatternFixtures.h"
#include "PointFixtures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// The document as whorlan-cli prints it, read back.
Json AnalysisJson(const PatternAnalysis& a, int stopDistance)
{
    std::ostringstream text;
    {
        // The inner block ends the writer's life before the text is read, so that anything it
        // writes on destruction is included.
        CJsonWriter json(text);
        WriteAnalysisJson(a, stopDistance, json);
    }
    // Throws on malformed text, which fails the test that called.
    return Json::parse(text.str());
}

// The keys in the order they were written. Comparing the whole list finds a missing, an extra and
// a misplaced key at once.
std::vector<std::string> Keys(const Json& object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// The form a pair takes in the document: 5 and 8 become [5,8], an empty pair becomes null.
Json PairOrNull(ParastichyPair pair)
{
    return pair.Empty() ? Json(nullptr) : Json::array({pair.m, pair.n});
}

// One pattern to analyse, with the name that SCOPED_TRACE prints when a check fails.
struct Case
{
    const char* name;
    bool arithmetic;
    // The divergence as a fraction of a turn: 0.381966 of 360 degrees is 137.508 degrees.
    double angle;
    double radius;
    int stopDistance;
    // The number asked of AnalysePattern; the checks go by the number the analysis then holds.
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

        // Two keys depend on the case, and their places matter. The tiny divergence has both:
        // continued_fraction_truncated follows convergents, then comes lattice, then annuli.
        // Arithmetic patterns have no lattice key at all, rather than a null one.
        std::vector<std::string> keys{"divergence", "divergence_degrees", "continued_fraction", "convergents"};
        if (a.continuedFraction.truncated)
            keys.push_back("continued_fraction_truncated");
        if (!c.arithmetic)
            keys.push_back("lattice");
        for (const char* key : {"annuli", "transitions", "stop_distance", "packing", "overlapping_circles"})
            keys.push_back(key);
        EXPECT_EQ(Keys(doc), keys);

        // Doubles are compared exactly, here and below, which holds only if the writer prints
        // enough digits to read back the very same value.
        EXPECT_EQ(doc["divergence"].get<double>(), a.divergence);
        EXPECT_EQ(doc["divergence_degrees"].get<double>(), a.divergenceDegrees);
        EXPECT_EQ(doc["continued_fraction"], Json(a.continuedFraction.terms));
        // Has to stop the test on a mismatch: the loop indexes a constant document, where an index
        // past the end is undefined.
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
            EXPECT_EQ(Keys(item), (std::vector<std::string>{"from_distance", "to_distance", "points", "pair", "share",
                                                            "rise", "principal_pair"}));
            EXPECT_EQ(item["from_distance"].get<double>(), ring.summary.fromDistance);
            EXPECT_EQ(item["to_distance"].get<double>(), ring.summary.toDistance);
            // The document says points where the struct says loci.
            EXPECT_EQ(item["points"], ring.summary.loci);
            EXPECT_EQ(item["pair"], PairOrNull(ring.summary.pair));
            EXPECT_EQ(item["share"].get<double>(), ring.summary.share);
            // JSON has no way to write infinity or NaN, so a rise that is not finite is expected
            // as null.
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
    // A hundred annuli were asked for, but there are as many as there are loci.
    ASSERT_EQ(rings.size(), static_cast<std::size_t>(arithmetic->m_nLoci));
    EXPECT_TRUE(rings[0]["rise"].is_null());
    EXPECT_TRUE(rings[0]["principal_pair"].is_null());
    // The next annulus has a rise again, so the null belongs to the centre alone. The check also
    // wants the number written as a floating-point one.
    EXPECT_TRUE(rings[1]["rise"].is_number_float());

    const auto tiny = MakePattern(false, 1e-30, 0.1);
    const Json cut = AnalysisJson(AnalysePattern(*tiny, 3), 300);
    // The flag is present and true here; the test above expects no such key when the expansion was
    // not cut short.
    EXPECT_EQ(cut["continued_fraction_truncated"], true);
    EXPECT_TRUE(cut["annuli"][2]["pair"].is_null());

    // The last argument is the stop distance: a disc of 0 has no finite packing fraction.
    const auto empty = MakePattern(false, 0.381966, 0.1, 0);
    EXPECT_TRUE(AnalysisJson(AnalysePattern(*empty, 2), 0)["packing"].is_null());
}

// Used for the annuli of patterns and of measured points alike. It needs an annulus with defined
// figures, because get<double>() throws on null; the case without cells is compared as text
// further down.
void ExpectVoronoi(const Json& item, const VoronoiSummary& v)
{
    std::vector<std::string> keys{"cells"};
    // The number of unbounded cells is left out when it is 0, not written as 0.
    if (v.unbounded != 0)
        keys.push_back("unbounded");
    for (const char* key : {"mean_area", "area_cv", "covering", "sides", "entropy"})
        keys.push_back(key);
    EXPECT_EQ(Keys(item), keys);
    EXPECT_EQ(item["cells"], v.cells);
    if (v.unbounded != 0) {
        EXPECT_EQ(item["unbounded"], v.unbounded);
    }
    EXPECT_EQ(item["mean_area"].get<double>(), v.meanArea);
    EXPECT_EQ(item["area_cv"].get<double>(), v.areaCv);
    EXPECT_EQ(item["covering"].get<double>(), v.covering);
    EXPECT_EQ(item["entropy"].get<double>(), v.entropy);
    // Fewest sides first, keys the numbers as text.
    std::vector<std::string> sides;
    // The order has to be that of the numbers, not of their text: "10" comes after "9", though
    // sorting as text would put it first.
    for (const auto& [number, cells] : v.sides) {
        sides.push_back(std::to_string(number));
        EXPECT_EQ(item["sides"][std::to_string(number)], cells);
    }
    EXPECT_EQ(Keys(item["sides"]), sides);
}

// The voronoi key is there only when VoronoiCells::Measure is passed; the first test, which does
// not pass it, expects the same list without that key.
TEST(AnalysisJson, EachAnnulusEndsWithItsVoronoiStatisticsWhenMeasured)
{
    const auto model = MakePattern(false, 0.381966, 0.03, 200);
    const PatternAnalysis a = AnalysePattern(*model, 3, VoronoiCells::Measure);
    const Json doc = AnalysisJson(a, 200);
    for (std::size_t g = 0; g < a.annuli.size(); ++g) {
        const Json& item = doc["annuli"][g];
        EXPECT_EQ(Keys(item), (std::vector<std::string>{"from_distance", "to_distance", "points", "pair", "share",
                                                        "rise", "principal_pair", "voronoi"}));
        ExpectVoronoi(item["voronoi"], a.annuli[g].voronoi);
    }
    // With a single number of sides the check of their order would prove nothing, so the fixture
    // has to offer at least two.
    EXPECT_GT(a.annuli[0].voronoi.sides.size(), 1u);

    // No cell counted: the figures are null.
    VoronoiSummary none;
    // NaN stands for a figure that no cell defines and has to come out as null, while the count of
    // cells stays a plain 0 and the sides an empty object.
    none.meanArea = none.areaCv = none.covering = none.entropy = std::nan("");
    none.unbounded = 2;
    std::ostringstream text;
    {
        CJsonWriter json(text);
        WriteVoronoiJson(none, json);
    }
    // Compared as raw text, so this also pins the layout: no spaces and no line feed from the
    // writer itself.
    EXPECT_EQ(text.str(),
              R"({"cells":0,"unbounded":2,"mean_area":null,"area_cv":null,"covering":null,"sides":{},"entropy":null})");
}

Json PointsJson(const PointsAnalysis& a)
{
    std::ostringstream text;
    {
        CJsonWriter json(text);
        WritePointsAnalysisJson(a, json);
    }
    return Json::parse(text.str());
}

TEST(AnalysisJson, MeasuredPointsHoldEveryFigureInItsPlace)
{
    // No centre is given, so the analysis finds its own, and the document has to hold the one it
    // found.
    const PointsAnalysis a = AnalysePoints(Jittered(VogelSpiral(0.381966, 1200), 0.05, 8), std::nullopt, 4);
    // The checks below read the divergence and the fit as numbers, which exist only when the fit
    // succeeded.
    ASSERT_TRUE(a.fitted);
    const Json doc = PointsJson(a);
    EXPECT_EQ(Keys(doc), (std::vector<std::string>{"points", "centre", "divergence", "divergence_degrees",
                                                   "divergence_uncertainty", "divergence_reason", "continued_fraction",
                                                   "convergents", "fit", "annuli", "transitions"}));
    EXPECT_EQ(doc["points"], 1200);
    EXPECT_EQ(doc["centre"], Json::array({a.centre.x, a.centre.y}));
    EXPECT_EQ(doc["divergence"].get<double>(), a.divergence);
    EXPECT_EQ(doc["divergence_degrees"].get<double>(), a.divergenceDegrees);
    EXPECT_EQ(doc["divergence_uncertainty"].get<double>(), a.divergenceUncertainty);
    EXPECT_TRUE(doc["divergence_reason"].is_null());
    EXPECT_EQ(doc["continued_fraction"], Json(a.continuedFraction.terms));
    EXPECT_EQ(doc["convergents"].size(), a.continuedFraction.convergents.size());
    EXPECT_EQ(Keys(doc["fit"]), (std::vector<std::string>{"annulus", "annuli", "pair", "residual"}));
    EXPECT_EQ(doc["fit"]["annulus"], a.fitAnnulus);
    EXPECT_EQ(doc["fit"]["annuli"], Json(a.fitAnnuli));
    // The analysis stores no separate pair for the fit; it is the pair of the annulus that
    // fitAnnulus points to.
    EXPECT_EQ(doc["fit"]["pair"], PairOrNull(a.annuli[a.fitAnnulus].pair));
    EXPECT_EQ(doc["fit"]["residual"].get<double>(), a.residual);
    ASSERT_EQ(doc["annuli"].size(), 4u);
    for (std::size_t g = 0; g < a.annuli.size(); ++g) {
        const Json& item = doc["annuli"][g];
        const PointsAnnulus& ring = a.annuli[g];
        EXPECT_EQ(Keys(item),
                  (std::vector<std::string>{"from_distance", "to_distance", "points", "pair", "candidate", "confidence",
                                            "reason", "jugacy", "share", "third", "handedness", "kind", "voronoi"}));
        EXPECT_EQ(item["from_distance"].get<double>(), ring.fromDistance);
        EXPECT_EQ(item["to_distance"].get<double>(), ring.toDistance);
        EXPECT_EQ(item["points"], ring.points);
        EXPECT_EQ(item["pair"], PairOrNull(ring.pair));
        EXPECT_EQ(item["candidate"], PairOrNull(ring.candidate));
        EXPECT_EQ(item["confidence"].get<double>(), ring.confidence);
        // Reason and jugacy exclude each other: an annulus with a pair has a jugacy and a null
        // reason, one without has it the other way round.
        EXPECT_EQ(item["reason"], ring.pair.Empty() ? Json(ring.reason) : Json(nullptr));
        EXPECT_EQ(item["jugacy"], ring.pair.Empty() ? Json(nullptr) : Json(ring.jugacy));
        EXPECT_EQ(item["share"].get<double>(), ring.share);
        // A third of 0 means there is none and is written as null.
        EXPECT_EQ(item["third"], ring.third > 0 ? Json(ring.third) : Json(nullptr));
        EXPECT_EQ(item["handedness"], HandednessName(ring.handedness));
        EXPECT_EQ(item["kind"], KindName(ring.kind));
        ExpectVoronoi(item["voronoi"], ring.voronoi);
    }
    EXPECT_EQ(doc["transitions"], Json(a.transitions));

    // Nothing clear: no divergence, no fit; no pair: no handedness, no kind.
    std::vector<PlanePoint> scatter;
    // A fixed seed gives the same scatter on every run. Inside braces the two calls are evaluated
    // left to right, so x takes the first number and y the second with any compiler.
    CSplitMix random(2);
    for (int k = 0; k < 30; ++k)
        scatter.push_back({random.Next(), random.Next()});
    // Thirty points over thirty annuli leave one to an annulus on average, too few for a pair. The
    // centre is given this time and has to come back unchanged.
    const PointsAnalysis b = AnalysePoints(scatter, PlanePoint{0.5, 0.5}, 30);
    ASSERT_FALSE(b.fitted);
    const Json none = PointsJson(b);
    EXPECT_TRUE(none["divergence"].is_null());
    EXPECT_TRUE(none["divergence_degrees"].is_null());
    EXPECT_TRUE(none["divergence_uncertainty"].is_null());
    // Makes sure there is a reason to compare; two empty texts would match without showing
    // anything.
    ASSERT_FALSE(b.reason.empty());
    EXPECT_EQ(none["divergence_reason"], b.reason);
    // Lists become empty arrays when there is nothing to tell, unlike the single figures, which
    // become null.
    EXPECT_EQ(none["continued_fraction"], Json::array());
    EXPECT_EQ(none["convergents"], Json::array());
    EXPECT_TRUE(none["fit"].is_null());
    EXPECT_EQ(none["centre"], Json::array({0.5, 0.5}));
    ASSERT_EQ(none["annuli"].size(), 30u);
    for (std::size_t g = 0; g < b.annuli.size(); ++g) {
        const Json& item = none["annuli"][g];
        // Both assertions guard the fixture: if an annulus did find a pair, the nulls expected
        // below would not apply.
        ASSERT_TRUE(b.annuli[g].pair.Empty());
        ASSERT_FALSE(b.annuli[g].reason.empty());
        EXPECT_TRUE(item["pair"].is_null());
        // Candidate and confidence are still reported when the pair itself is null, so a reader
        // can see what was turned down.
        EXPECT_EQ(item["candidate"], PairOrNull(b.annuli[g].candidate));
        EXPECT_EQ(item["confidence"].get<double>(), b.annuli[g].confidence);
        EXPECT_EQ(item["reason"], b.annuli[g].reason);
        EXPECT_TRUE(item["jugacy"].is_null());
        EXPECT_TRUE(item["third"].is_null());
        EXPECT_TRUE(item["handedness"].is_null());
        EXPECT_TRUE(item["kind"].is_null());
    }
}

} // namespace
