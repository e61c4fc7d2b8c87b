#include "analysis/PhaseMap.h"

#include "PatternFixtures.h"
#include "analysis/PatternAnalysis.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(PhaseMap, EveryPointIsItsPatternsOuterPairWhateverTheThreads)
{
    const auto start = MakePattern(false, 0.0, 0.1, 200);
    const PatternInputs frame = start->PatternFrame();
    const std::vector<double> angles{0.36, 0.381966, 0.4};
    const std::vector<double> radii{0.02, 0.05, 0.2};

    std::size_t lastReport = 0;
    const auto one = ComputePhaseMap(frame, angles, radii, DEFAULT_ANNULI, 1, [&](std::size_t done) {
        EXPECT_GE(done, lastReport);
        lastReport = done;
    });
    EXPECT_EQ(lastReport, 9u);
    const auto three = ComputePhaseMap(frame, angles, radii, DEFAULT_ANNULI, 3, nullptr);
    ASSERT_EQ(one.size(), 9u);
    ASSERT_EQ(three.size(), 9u);
    for (std::size_t i = 0; i < one.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(one[i].angle, angles[i / 3]);
        EXPECT_EQ(one[i].radius, radii[i % 3]);
        EXPECT_EQ(one[i].pair, three[i].pair);
        EXPECT_EQ(one[i].share, three[i].share);
        const auto alone = MakePattern(false, one[i].angle, one[i].radius, 200);
        const PatternAnalysis a = AnalysePattern(*alone, DEFAULT_ANNULI);
        EXPECT_EQ(one[i].pair, a.OuterPair());
        EXPECT_EQ(one[i].share, a.annuli.back().summary.share);
    }
    // The golden angle at ratio 0.05 shows 5 and 8, 2/5 its arms.
    EXPECT_EQ(one[4].pair, (ParastichyPair{5, 8}));
    EXPECT_EQ(one[7].pair, (ParastichyPair{2, 5}));
}

TEST(PhaseMap, AnExceptionFromTheProgressReportStopsTheMap)
{
    struct Stop
    {
        std::size_t done;
    };
    // Far more points than the fastest machine computes before the first
    // report, so that the report comes while the workers are busy; a map
    // that stops costs only that first moment.
    const PatternInputs frame = PhaseMapFrame(false, 627, 479);
    std::vector<double> angles;
    for (int i = 0; i < 4000; ++i)
        angles.push_back(0.3 + i * 0.000025);
    std::vector<double> radii;
    for (int i = 0; i < 50; ++i)
        radii.push_back(0.01 + i * 0.01);
    for (const int jobs : {1, 2}) {
        SCOPED_TRACE(jobs);
        try {
            ComputePhaseMap(frame, angles, radii, DEFAULT_ANNULI, jobs, [](std::size_t done) { throw Stop{done}; });
            ADD_FAILURE() << "the map ran to its end";
        } catch (const Stop& stop) {
            EXPECT_LT(stop.done, angles.size() * radii.size());
        }
    }
}

TEST(PhaseMap, AnEmptyGridGivesNoPoints)
{
    EXPECT_TRUE(ComputePhaseMap(PhaseMapFrame(false, 627, 479), {}, {0.1}, DEFAULT_ANNULI, 2, nullptr).empty());
}

} // namespace
