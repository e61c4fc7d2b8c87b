/*
 * Checks patterns set in model units, where a locus count or an extent replaces the window and the
 * origin is the centre. Settings pass through StillPatternInputs to CPatternEngine::Compute, and
 * the tests then read the engine's loci. Placement goes on while a locus' reach is below the stop
 * distance, so the reach of the last wanted locus is the exact stop for that count. Most figures
 * are compared without tolerance, so both sides must come from the same arithmetic.
 */
#include "model/PatternEngine.h"
#include "model/StillPattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

struct CountCase
{
    double angle;
    double radius;
    bool arithmetic;
    int count;
};

class StopDistanceForCountTest : public ::testing::TestWithParam<CountCase>
{};

// Placement's own test, written out again: the distance of the last locus
// from its offsets, less the separation, reaches the stop distance.
double PlacementReach(const CPatternEngine& engine, int index)
{
    // The distance is worked out again from x and y because the results are compared with ==.
    // Locus::distance could differ from this root in the last bits. The offsets equal x and y only
    // while the centre is the origin.
    const Locus& locus = engine.m_loci[index];
    return std::sqrt(locus.y * locus.y + locus.x * locus.x) - engine.m_dRadiusStep;
}

TEST_P(StopDistanceForCountTest, PlacesExactlyThatManyLociAboutTheOrigin)
{
    const CountCase& c = GetParam();
    const auto stop = StopDistanceForCount(c.angle, c.radius, c.arithmetic, c.count);
    ASSERT_TRUE(stop.has_value());

    StillPatternSettings settings;
    settings.angle = c.angle;
    settings.radius = c.radius;
    settings.arithmetic = c.arithmetic;
    settings.count = c.count;
    ASSERT_EQ(ModelUnitProblem(settings, "--count"), "");
    const PatternInputs inputs = StillPatternInputs(settings);
    EXPECT_EQ(inputs.centreX, 0.0);
    EXPECT_EQ(inputs.centreY, 0.0);
    EXPECT_EQ(inputs.stopDistance, *stop);
    EXPECT_EQ(inputs.arithmetic, c.arithmetic);

    auto engine = std::make_unique<CPatternEngine>();
    engine->Compute(inputs);
    // Stops the test on a wrong count, since the reach below is read at index count - 1 and must
    // belong to a placed locus.
    ASSERT_EQ(engine->m_nLoci, c.count);
    // Where the engine's own test stops placement, and no farther out.
    EXPECT_EQ(PlacementReach(*engine, c.count - 1), *stop);
    for (int i = 0; i + 1 < c.count; ++i)
        ASSERT_LT(PlacementReach(*engine, i), *stop) << i;

    // The largest such distance: the next one up lets one more locus in.
    if (c.count < MAX_LOCI) {
        // Raised by one unit in the last place, the stop distance lies just above the last locus'
        // reach, so placement no longer ends there. A count of MAX_LOCI is left out because the
        // table has no room for another locus.
        PatternInputs farther = inputs;
        farther.stopDistance = std::nextafter(*stop, std::numeric_limits<double>::infinity());
        engine->Compute(farther);
        EXPECT_EQ(engine->m_nLoci, c.count + 1);
    }
}

// The counts run from a single locus, where no earlier reach exists, to a full table of 1500; 1499
// leaves room for just one more. With radius 1000 even 0.333 * 1001^50, about 3.5e149, still has a
// square that a double holds.
INSTANTIATE_TEST_SUITE_P(Cases, StopDistanceForCountTest,
                         ::testing::Values(CountCase{0.381966, 0.3, true, 1}, CountCase{0.381966, 0.3, true, 2},
                                           CountCase{0.381966, 0.3, true, 500}, CountCase{0.381966, 0.05, false, 1},
                                           CountCase{0.381966, 0.05, false, 89}, CountCase{0.25, 10, true, 1500},
                                           CountCase{-0.6180339887, 0.01, false, 700},
                                           CountCase{0.5, 0.001, false, 1200}, CountCase{0.1, 1000, false, 50},
                                           CountCase{0.381966, 1e6, true, 1499}));

TEST(ModelUnitPattern, RefusesCountsThePatternCannotReach)
{
    EXPECT_FALSE(StopDistanceForCount(0.381966, 0.3, true, 0));
    EXPECT_FALSE(StopDistanceForCount(0.381966, 0.3, true, MAX_LOCI + 1));
    // 0.333 * 1001^k passes the largest double near k = 103.
    EXPECT_FALSE(StopDistanceForCount(0.381966, 1000, false, MAX_LOCI));
    // The progression keeps its default here. Only a multiplying one can overflow: 200 equal steps
    // of 1000 would end near 200,000.
    StillPatternSettings settings;
    settings.angle = 0.381966;
    settings.radius = 1000;
    settings.count = 200;
    EXPECT_EQ(ModelUnitProblem(settings, "--count"),
              "--count: 200 loci cannot be placed with these separations: the distances overflow before the last "
              "of them");
}

TEST(ModelUnitPattern, ExtentIsTheStopDistanceAboutTheOrigin)
{
    // Zero is among the extents because it must count as a given extent, not as one left unset.
    for (const double extent : {0.0, 0.5, 250.0, 1234.5678}) {
        StillPatternSettings settings;
        settings.angle = 0.381966;
        settings.radius = 2;
        settings.arithmetic = true;
        settings.extent = extent;
        const PatternInputs inputs = StillPatternInputs(settings);
        EXPECT_EQ(inputs.centreX, 0.0);
        EXPECT_EQ(inputs.centreY, 0.0);
        EXPECT_EQ(inputs.stopDistance, extent);
        EXPECT_EQ(inputs.radiusStep, 2.0);
    }
}

TEST(ModelUnitPattern, SharesTheWindowPatternsPlacement)
{
    // The same separations placed about the window's centre and about the
    // origin: the same distances and angles, the same offsets up to the
    // rounding of the centre's addition.
    StillPatternSettings window;
    window.angle = 0.381966;
    window.radius = 3;
    window.arithmetic = true;
    StillPatternSettings model = window;
    model.count = 60;
    auto inWindow = std::make_unique<CPatternEngine>();
    inWindow->Compute(StillPatternInputs(window));
    auto inModel = std::make_unique<CPatternEngine>();
    inModel->Compute(StillPatternInputs(model));
    ASSERT_GE(inWindow->m_nLoci, 60);
    ASSERT_EQ(inModel->m_nLoci, 60);
    const double cx = inWindow->Inputs().centreX;
    const double cy = inWindow->Inputs().centreY;
    for (int i = 0; i < 60; ++i) {
        const Locus& w = inWindow->m_loci[i];
        const Locus& m = inModel->m_loci[i];
        // Distance and angle do not involve the centre, so they must match exactly. The offsets
        // went through an addition and a subtraction of it: near 500 neighbouring doubles lie
        // about 6e-14 apart, far inside the 1e-9 allowed.
        ASSERT_EQ(w.distance, m.distance) << i;
        ASSERT_EQ(w.angle, m.angle) << i;
        EXPECT_NEAR(w.x - cx, m.x, 1e-9) << i;
        EXPECT_NEAR(w.y - cy, m.y, 1e-9) << i;
    }
}

TEST(ModelUnitPattern, OutputCountsYUpwardsOnlyInModelUnits)
{
    StillPatternSettings window;
    StillPatternSettings model;
    model.count = 10;
    struct Case
    {
        double y;
        double windowY;
        double modelY;
    };
    for (const Case& c : {Case{12.5, 12.5, -12.5}, Case{-3.0, -3.0, 3.0}, Case{0.0, 0.0, 0.0}}) {
        // These comparisons take 0.0 and -0.0 as equal, so the sign of zero needs its own check
        // after the loop.
        EXPECT_EQ(UpwardY(window, c.y), c.windowY);
        EXPECT_EQ(UpwardY(model, c.y), c.modelY);
    }
    // A locus on the axis reads 0, not -0.
    EXPECT_FALSE(std::signbit(UpwardY(model, 0.0)));
}

TEST(ModelUnitPattern, PictureHoldsEveryCircleAboutItsMiddle)
{
    StillPatternSettings settings;
    settings.angle = 0.381966;
    settings.radius = 2;
    settings.arithmetic = true;
    settings.count = 100;
    auto engine = std::make_unique<CPatternEngine>();
    engine->Compute(StillPatternInputs(settings));
    // The widest circle edge need not belong to the last locus, so the maximum is taken over all
    // of them.
    double reach = 0.0;
    for (int i = 0; i < engine->m_nLoci; ++i)
        reach = std::max(reach, engine->m_loci[i].distance + engine->m_loci[i].radius);
    // The two bounds leave one whole number for half the side: a reach of 10.3 gives 12, so a side
    // of 24.
    const long long side = ModelUnitPictureSide(settings);
    EXPECT_EQ(side % 2, 0);
    EXPECT_GE(side / 2, reach + 1.0);
    EXPECT_LT(side / 2, reach + 2.0);

    settings.radius = 1000;
    settings.arithmetic = false;
    settings.count = 100;
    EXPECT_EQ(ModelUnitPictureSide(settings), 0); // far past any picture
}

} // namespace
