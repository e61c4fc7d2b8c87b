// What `grow` and `bifurcation` write: the columns and keys readers rely
// on, undefined numbers as empty fields and nulls, and every number read
// back to the bit.

#include "growth/GrowthOutput.h"
#include "growth/GrowthAnalysis.h"

#include "analysis/PatternAnalysis.h"
#include "analysis/PointsAnalysis.h"
#include "export/JsonWriter.h"
#include "growth/DiskStacking.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

Primordium MakePrimordium(int index, double angle, double g, double divergence, double energy, double distance,
                          double x, double y)
{
    Primordium p;
    p.index = index;
    p.angle = angle;
    p.g = g;
    p.divergence = divergence;
    p.energy = energy;
    p.distance = distance;
    p.x = x;
    p.y = y;
    return p;
}

StackedDisk MakeDisk(int index, double x, double z, double radius, int up, int down)
{
    StackedDisk d;
    d.index = index;
    d.x = x;
    d.z = z;
    d.radius = radius;
    d.front.up = up;
    d.front.down = down;
    return d;
}

struct PrimordiumCase
{
    Primordium primordium;
    std::string line;
};

struct DiskCase
{
    StackedDisk disk;
    std::string line;
};

struct BifurcationCase
{
    BifurcationPoint point;
    std::string line;
};

BifurcationPoint MakePoint(double g, double start, double divergence, double sd, ParastichyPair pair, bool settled)
{
    BifurcationPoint p;
    p.g = g;
    p.start = start;
    p.divergence = divergence;
    p.sd = sd;
    p.pair = pair;
    p.settled = settled;
    return p;
}

template <class Write>
nlohmann::json Document(Write write)
{
    std::ostringstream text;
    {
        CJsonWriter json(text);
        write(json);
    }
    return nlohmann::json::parse(text.str());
}

} // namespace

TEST(GrowthOutput, InhibitionCsvHasOneRowAPrimordiumWithUndefinedNumbersEmpty)
{
    const std::vector<PrimordiumCase> cases{
        // Primordium 0 has no G, divergence nor (as a start primordium) energy.
        {MakePrimordium(0, 0.0, NaN, NaN, NaN, 12.5, 12.5, 0.0), "0,0,,,,12.5,12.5,0"},
        {MakePrimordium(1, 0.381966, 2.0, 0.381966, 1.75, 3.0, -2.25, 1.5), "1,0.381966,2,0.381966,1.75,3,-2.25,1.5"},
        // A distance past the largest double, and its place with it.
        {MakePrimordium(7, 0.5, 0.1, -0.25, 0.0, INF, -INF, INF), "7,0.5,0.1,-0.25,0,,,"},
        // The shortest text that reads back to the same double.
        {MakePrimordium(12, 0.1, 1.0 / 3.0, 0.5, 1e-300, 1e300, 0.30000000000000004, -0.0),
         "12,0.1,0.3333333333333333,0.5,1e-300,1e+300,0.30000000000000004,-0"},
    };
    InhibitionRun run;
    std::string expected = "index,angle,G,divergence,energy,distance,x,y\n";
    EXPECT_EQ(InhibitionCsv(run), expected);
    for (const PrimordiumCase& c : cases) {
        InhibitionRun one;
        one.primordia.push_back(c.primordium);
        EXPECT_EQ(InhibitionCsv(one), expected + c.line + "\n") << c.line;
        run.primordia.push_back(c.primordium);
    }
    std::string all = expected;
    for (const PrimordiumCase& c : cases)
        all += c.line + "\n";
    EXPECT_EQ(InhibitionCsv(run), all);
}

TEST(GrowthOutput, DiskCsvHasTheFrontPairSmallerFirstAndItsHandedness)
{
    // Fewer links up than down is the one hand, more the other, as many
    // neither; the words are HandednessName's.
    const std::string fewerUp = HandednessName(1);
    const std::string fewerDown = HandednessName(-1);
    const std::vector<DiskCase> cases{
        {MakeDisk(0, 0.0, 0.0, 0.5, 1, 1), "0,0,0,0.5,1,1,"},
        {MakeDisk(1, 0.25, 0.125, 0.4, 2, 3), "1,0.25,0.125,0.4,2,3," + fewerUp},
        {MakeDisk(2, 0.75, 1.5, 0.01, 5, 3), "2,0.75,1.5,0.01,3,5," + fewerDown},
        {MakeDisk(3, 0.1, 2.0, 0.2, 8, 8), "3,0.1,2,0.2,8,8,"},
    };
    const std::string header = "index,x,z,radius,m,n,handedness\n";
    EXPECT_EQ(DiskCsv(DiskRun{}), header);
    DiskRun run;
    std::string all = header;
    for (const DiskCase& c : cases) {
        DiskRun one;
        one.disks.push_back(c.disk);
        EXPECT_EQ(DiskCsv(one), header + c.line + "\n") << c.line;
        run.disks.push_back(c.disk);
        all += c.line + "\n";
    }
    EXPECT_EQ(DiskCsv(run), all);
}

TEST(GrowthOutput, BifurcationLinesFollowTheirHeader)
{
    EXPECT_EQ(BifurcationCsvHeader(), "G,start,divergence,sd,m,n,settled\n");
    const std::vector<BifurcationCase> cases{
        {MakePoint(1.5, 0.382, 137.5, 0.25, {13, 21}, true), "1.5,0.382,137.5,0.25,13,21,1\n"},
        {MakePoint(0.05, 0.5, 99.5, 18.0, {3, 5}, false), "0.05,0.5,99.5,18,3,5,0\n"},
        // No pair in the outer annulus: both columns empty, not 0.
        {MakePoint(20.0, 0.276, 180.0, 0.0, {}, true), "20,0.276,180,0,,,1\n"},
        {MakePoint(0.1, 0.3, NaN, NaN, {}, false), "0.1,0.3,,,,,0\n"},
    };
    for (const BifurcationCase& c : cases) {
        EXPECT_EQ(BifurcationCsvLine(c.point), c.line);
        // As many columns as the header has.
        EXPECT_EQ(std::count(c.line.begin(), c.line.end(), ','), 6) << c.line;
    }
}

// Every count of fewer links up has the one name, every count of fewer
// down the other, and a balanced front none: a reader can tell the two
// hands apart and see where there is none.
TEST(GrowthOutput, HandednessIsNamedBySignAlone)
{
    const std::string positive = HandednessName(1);
    const std::string negative = HandednessName(-1);
    EXPECT_FALSE(positive.empty());
    EXPECT_FALSE(negative.empty());
    EXPECT_NE(positive, negative);
    const std::vector<std::pair<int, std::string>> cases{{1, positive},  {3, positive},  {1000, positive},
                                                         {-1, negative}, {-2, negative}, {0, ""}};
    for (const auto& [handedness, name] : cases)
        EXPECT_EQ(HandednessName(handedness), name) << handedness;
    // One word each, safe in a CSV field.
    for (const std::string& name : {positive, negative})
        EXPECT_EQ(name.find_first_of(",\n\" "), std::string::npos) << name;
}

// The JSON of a real run holds what the CSV holds, with null where the CSV
// is empty, and the model's summary and analysis beside it.
TEST(GrowthOutput, InhibitionJsonHoldsEveryPrimordiumAndTheSummary)
{
    InhibitionSettings settings;
    settings.count = 30;
    settings.gFirst = settings.gLast = 2.0;
    const InhibitionRun run = RunInhibition(settings);
    const PatternAnalysis analysis = AnalyseGrown(InhibitionPattern(run), 2);
    const nlohmann::json document = Document([&](CJsonWriter& json) { WriteInhibitionJson(run, analysis, json); });

    EXPECT_EQ(document["model"], "inhibition");
    EXPECT_EQ(document["exponent"].get<double>(), settings.exponent);
    EXPECT_EQ(document["count"].get<int>(), 30);
    ASSERT_EQ(document["primordia"].size(), run.primordia.size());
    for (std::size_t i = 0; i < run.primordia.size(); ++i) {
        const Primordium& p = run.primordia[i];
        const nlohmann::json& row = document["primordia"][i];
        EXPECT_EQ(row["index"].get<int>(), p.index);
        const std::vector<std::pair<const char*, double>> numbers{{"angle", p.angle},
                                                                  {"G", p.g},
                                                                  {"divergence", p.divergence},
                                                                  {"energy", p.energy},
                                                                  {"distance", p.distance},
                                                                  {"x", p.x},
                                                                  {"y", p.y}};
        for (const auto& [key, value] : numbers) {
            if (std::isfinite(value))
                EXPECT_EQ(row[key].get<double>(), value) << i << " " << key;
            else
                EXPECT_TRUE(row[key].is_null()) << i << " " << key;
        }
    }
    EXPECT_TRUE(document["primordia"][0]["G"].is_null());
    EXPECT_TRUE(document["primordia"][0]["divergence"].is_null());
    EXPECT_EQ(document["divergence_degrees"]["mean"].get<double>(), run.meanDivergenceDegrees);
    EXPECT_EQ(document["divergence_degrees"]["sd"].get<double>(), run.sdDivergenceDegrees);
    EXPECT_TRUE(document["analysis"].is_object());
}

TEST(GrowthOutput, DiskJsonHoldsEveryDiskAndEveryTransition)
{
    DiskSettings settings;
    settings.count = 60;
    const DiskRun run = StackDisks(settings);
    ASSERT_FALSE(run.transitions.empty());
    const PatternAnalysis analysis = AnalyseGrown(DiskPattern(run), 2);
    const nlohmann::json document = Document([&](CJsonWriter& json) { WriteDiskJson(run, analysis, json); });

    EXPECT_EQ(document["model"], "disks");
    ASSERT_EQ(document["disks"].size(), run.disks.size());
    for (std::size_t i = 0; i < run.disks.size(); ++i) {
        const StackedDisk& d = run.disks[i];
        const nlohmann::json& row = document["disks"][i];
        EXPECT_EQ(row["index"].get<int>(), d.index);
        EXPECT_EQ(row["x"].get<double>(), d.x);
        EXPECT_EQ(row["z"].get<double>(), d.z);
        EXPECT_EQ(row["radius"].get<double>(), d.radius);
        EXPECT_EQ(row["front_pair"], nlohmann::json::array({d.front.Smaller(), d.front.Larger()}));
        if (d.front.Handedness() == 0)
            EXPECT_TRUE(row["handedness"].is_null()) << i;
        else
            EXPECT_EQ(row["handedness"], HandednessName(d.front.Handedness())) << i;
    }
    ASSERT_EQ(document["transitions"].size(), run.transitions.size());
    for (std::size_t i = 0; i < run.transitions.size(); ++i) {
        const FrontTransition& t = run.transitions[i];
        const nlohmann::json& row = document["transitions"][i];
        EXPECT_EQ(row["index"].get<int>(), t.index);
        EXPECT_EQ(row["z"].get<double>(), t.z);
        EXPECT_EQ(row["from"], nlohmann::json::array({t.from.Smaller(), t.from.Larger()}));
        EXPECT_EQ(row["to"], nlohmann::json::array({t.to.Smaller(), t.to.Larger()}));
    }
    EXPECT_TRUE(document["analysis"].is_object());
}
