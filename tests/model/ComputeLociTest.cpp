#include "PatternFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Distances the generator must produce, by the same repeated arithmetic.
void ExpectDistancesOnRay(const CTestView& m, double first, double step, bool arithmetic)
{
    double r = first;
    for (int i = 0; i < m.m_nLoci; ++i) {
        ASSERT_EQ(m.m_loci[i].distance, r) << "locus " << i;
        EXPECT_EQ(m.m_loci[i].angle, 0.0);
        EXPECT_EQ(m.m_loci[i].y, m.PatternCentreY());
        EXPECT_EQ(m.m_loci[i].x, r + m.PatternCentreX());
        r = arithmetic ? r + step : r * (step + 1);
    }
}

} // namespace

// Stepping straight out along the zero angle, the distances are easy to
// predict and the stop test easy to follow.
struct RayCase
{
    const char* name;
    bool arithmetic;
    double step;
    int loci;
    double first;
    double last;
    double beforeLast;
    double tolerance; // on the last two distances
};

class ComputeLociOnARay : public testing::TestWithParam<RayCase>
{};

TEST_P(ComputeLociOnARay, PlacesEveryLocusByRepeatedStepsUntilTheStopDistance)
{
    const RayCase c = GetParam();
    const auto m = MakePattern(c.arithmetic, 0.0, c.step);
    ASSERT_EQ(m->m_nLoci, c.loci);
    ExpectDistancesOnRay(*m, c.first, c.step, c.arithmetic);
    EXPECT_NEAR(m->m_loci[c.loci - 1].distance, c.last, c.tolerance);
    EXPECT_NEAR(m->m_loci[c.loci - 2].distance, c.beforeLast, c.tolerance);
    EXPECT_EQ(m->m_dFirstRadius, c.first);
    EXPECT_EQ(m->m_loci[0].x, c.first + m->PatternCentreX());
}

INSTANTIATE_TEST_SUITE_P(Cases, ComputeLociOnARay,
                         testing::Values(RayCase{"GeometricDefaultRatio", false, 0.1, 73, 0.333, 318.21, 289.28, 0.005},
                                         RayCase{"ArithmeticStepTen", true, 10.0, 32, 0.0, 310.0, 300.0, 0.0}),
                         [](const testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

// Where placement stops short of the ordinary count: a ratio that jumps past
// the stop distance, a window with no room, a pattern that fills the table.
struct StopCase
{
    const char* name;
    bool arithmetic;
    double angle;
    double step;
    int stopDistance;
    int loci;
    std::vector<double> distances; // the first ones, exactly
};

class ComputeLociStops : public testing::TestWithParam<StopCase>
{};

TEST_P(ComputeLociStops, AtTheExpectedLocus)
{
    const StopCase& c = GetParam();
    const auto m = MakePattern(c.arithmetic, c.angle, c.step, c.stopDistance);
    ASSERT_EQ(m->m_nLoci, c.loci);
    for (std::size_t i = 0; i < c.distances.size(); ++i)
        EXPECT_EQ(m->m_loci[i].distance, c.distances[i]) << "locus " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComputeLociStops,
    testing::Values(
        StopCase{
            "HugeRatioAfterThreeLoci", false, 0.25, 1000.0, 300, 3, {0.333, 0.333 * 1001.0, 0.333 * 1001.0 * 1001.0}},
        // On a ray the stop test sees the second locus exactly at the step.
        StopCase{"CollapsedWindowArithmetic", true, 0.0, 4.0, 0, 2, {0.0, 4.0}},
        StopCase{"CollapsedWindowGeometric", false, 0.381966, 0.333, 0, 1, {0.333}},
        StopCase{"NeverMoreThanTheTableHolds", true, 0.381966, 0.01, 5000, MAX_LOCI, {0.0}}),
    [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST(ComputeLoci, HugeRatioReachesFarBeyondTheView)
{
    const auto m = MakePattern(false, 0.25, 1000.0);
    ASSERT_EQ(m->m_nLoci, 3);
    EXPECT_NEAR(m->m_loci[2].distance, 333666.333, 1e-6);
}

struct ClampCase
{
    bool arithmetic;
    double requested;
    double stored;
};

class RadiusClamp : public testing::TestWithParam<ClampCase>
{};

TEST_P(RadiusClamp, StoresTheClampedSeparation)
{
    const ClampCase c = GetParam();
    const auto m = MakePattern(c.arithmetic, 0.381966, c.requested);
    EXPECT_EQ(m->m_dRadiusStep, c.stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, RadiusClamp,
                         testing::Values(ClampCase{true, 0.05, 0.1}, ClampCase{true, -3.0, 0.1},
                                         ClampCase{true, 2000.0, 2000.0}, ClampCase{false, 0.005, 0.01},
                                         ClampCase{false, 2000.0, 1000.0}, ClampCase{false, 0.5, 0.5}));

// Where the separations in force come from: a running sweep, the selected
// fraction, or the sliders' places between the bounds.
struct SeparationCase
{
    const char* name;
    bool arithmetic;
    bool sweepOverride;
    int sliderRange;
    int anglePos;
    int radiusPos;
    double angleLow;
    double radiusLow;
    double radiusHigh;
    bool fractionSelected;
    double selectedFraction;
    double angleFraction; // expected, of m_dTwoPi
    double radiusStep; // expected
};

class ComputeLociSeparations : public testing::TestWithParam<SeparationCase>
{};

TEST_P(ComputeLociSeparations, ComeFromTheirSource)
{
    const SeparationCase c = GetParam();
    // The sweep's own separations (0.25 and 7) differ from every other source.
    auto m = MakePattern(c.arithmetic, 0.25, 7.0);
    m->m_bSweepPoint = c.sweepOverride;
    m->m_nSliderRange = c.sliderRange;
    m->m_nAngleSliderPos = c.anglePos;
    m->m_nRadiusSliderPos = c.radiusPos;
    m->m_dAngleLow = c.angleLow;
    m->m_dRadiusLow = c.radiusLow;
    m->m_dRadiusHigh = c.radiusHigh;
    m->m_bFractionSelected = c.fractionSelected;
    m->m_dSelectedFraction = c.selectedFraction;
    m->ComputeLoci();
    EXPECT_EQ(m->m_dAngleStep, c.angleFraction * m->m_dTwoPi);
    EXPECT_EQ(m->m_dRadiusStep, c.radiusStep);
    ASSERT_GT(m->m_nLoci, 0);
    for (int i = 0; i < m->m_nLoci; ++i) {
        ASSERT_TRUE(std::isfinite(m->m_loci[i].x)) << "locus " << i;
        ASSERT_TRUE(std::isfinite(m->m_loci[i].radius)) << "locus " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComputeLociSeparations,
    testing::Values(
        // name, arithmetic, sweep, range, angle pos, radius pos, angle low, radius low, radius high, selected, fraction,
        // expected angle fraction, expected radius step
        SeparationCase{"SweepOverridesSlidersAndFraction", true, true, 269, 100, 200, 0.0, 0.1, 1.0, true, 0.4, 0.25,
                       7.0},
        SeparationCase{"SelectedFractionReplacesTheAngleSlider", false, false, 269, 100, 0, 0.0, 0.1, 1.0, true, 0.6,
                       0.6, 0.1},
        SeparationCase{"SlidersInterpolateBetweenTheBounds", true, false, 269, 134, 268, 0.0, 2.0, 50.0, false, -1.0,
                       134.0 / 268.0, 50.0},
        SeparationCase{"BeforeTheFirstLayoutSeparationsAreTheLowBounds", true, false, 0, 0, 0, 0.2, 3.0, 50.0, false,
                       -1.0, 0.2, 3.0},
        // A slider range of 1 has nothing to divide by; the slider stands at
        // its low end and the pattern stays finite.
        SeparationCase{"SliderRangeOfOneGivesTheLowBounds", false, false, 1, 0, 0, 0.3, 0.2, 1.0, false, -1.0, 0.3,
                       0.2}),
    [](const testing::TestParamInfo<SeparationCase>& info) { return std::string(info.param.name); });

TEST(ComputeLoci, SelectedFractionWithoutPickUsesTheDefaultFraction)
{
    auto m = MakePattern(false, 0.0, 0.1);
    m->m_bSweepPoint = false;
    m->m_bFractionSelected = true;
    m->ComputeLoci();
    EXPECT_EQ(m->m_dSelectedFraction, 0.61805);
    EXPECT_EQ(m->m_dAngleStep, m->m_dTwoPi * 0.61805);

    m->m_dSelectedFraction = 0.6;
    m->ComputeLoci();
    EXPECT_EQ(m->m_dAngleStep, m->m_dTwoPi * 0.6);
}

TEST(ComputeLoci, CentreSitsBetweenTheStrips)
{
    auto m = std::make_unique<CTestView>();
    m->ApplyLayout(627, 479);
    EXPECT_EQ(m->PatternCentreY(), (479 - 135 - 150) * 0.5 + 135);
    EXPECT_EQ(m->PatternCentreX(), 313.5);
    EXPECT_EQ(m->StopDistance(), 313);

    m->m_bShowFractionControl = true;
    m->ApplyLayout(627, 479);
    EXPECT_EQ(m->PatternCentreX(), 209.0);

    // While printing, the vertical centre is half the printed square and the
    // horizontal one still follows the panel as laid out on screen.
    m->m_bPrinting = true;
    m->m_rcClient = Rect{0, 0, 2100, 2100};
    EXPECT_EQ(m->PatternCentreY(), 1050.0);
    EXPECT_EQ(m->PatternCentreX(), 209.0);
}

TEST(ComputeLoci, ConnectIntervalDropsWhenThePatternShrinksOnly)
{
    auto m = MakePattern(true, 0.381966, 10.0);
    const int many = m->m_nLoci;
    m->m_nConnectInterval = many - 1;
    m->m_dPointRadius = 100.0;
    m->ComputeLoci();
    EXPECT_EQ(m->m_nConnectInterval, m->m_nLoci - 1);

    const int shrunk = m->m_nConnectInterval;
    m->m_dPointRadius = 10.0;
    m->ComputeLoci();
    EXPECT_EQ(m->m_nConnectInterval, shrunk);
}

TEST(ComputeLoci, AnglesAccumulateByRepeatedAddition)
{
    const auto m = MakePattern(false, 0.381966, 0.05);
    double a = 0.0;
    for (int i = 0; i < m->m_nLoci; ++i) {
        ASSERT_EQ(m->m_loci[i].angle, a);
        a = a + m->m_dAngleStep;
    }
    EXPECT_GT(m->m_loci[m->m_nLoci - 1].angle, m->m_dTwoPi);
}
