#include "PatternFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Distances the generator must produce, by the same repeated arithmetic.
void ExpectDistancesOnRay(const CWhorlanModel& m, double first, double step, bool arithmetic)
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

TEST(ComputeLoci, GeometricDefaultRatioOnARayPlaces73Loci)
{
    const auto m = MakePattern(false, 0.0, 0.1);
    ASSERT_EQ(m->m_nLoci, 73);
    ExpectDistancesOnRay(*m, 0.333, 0.1, false);
    EXPECT_NEAR(m->m_loci[72].distance, 318.21, 0.005);
    EXPECT_NEAR(m->m_loci[71].distance, 289.28, 0.005);
    EXPECT_EQ(m->m_dFirstRadius, 0.333);
}

TEST(ComputeLoci, ArithmeticStepTenOnARayPlaces32Loci)
{
    const auto m = MakePattern(true, 0.0, 10.0);
    ASSERT_EQ(m->m_nLoci, 32);
    ExpectDistancesOnRay(*m, 0.0, 10.0, true);
    EXPECT_EQ(m->m_loci[31].distance, 310.0);
    EXPECT_EQ(m->m_dFirstRadius, 0.0);
    EXPECT_EQ(m->m_loci[0].x, m->PatternCentreX());
}

TEST(ComputeLoci, HugeRatioStopsAfterThreeLoci)
{
    const auto m = MakePattern(false, 0.25, 1000.0);
    ASSERT_EQ(m->m_nLoci, 3);
    EXPECT_EQ(m->m_loci[0].distance, 0.333);
    EXPECT_EQ(m->m_loci[1].distance, 0.333 * 1001.0);
    EXPECT_EQ(m->m_loci[2].distance, 0.333 * 1001.0 * 1001.0);
    EXPECT_NEAR(m->m_loci[2].distance, 333666.333, 1e-6);
}

struct ClampCase
{
    bool arithmetic;
    double requested;
    double stored;
};

class RadiusClamp : public testing::TestWithParam<ClampCase> {};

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

TEST(ComputeLoci, SelectedFractionWithoutPickUsesTheDefaultFraction)
{
    auto m = MakePattern(false, 0.0, 0.1);
    m->m_bSweepOverride = false;
    m->m_bFractionSelected = true;
    m->ComputeLoci();
    EXPECT_EQ(m->m_dSelectedFraction, 0.61805);
    EXPECT_EQ(m->m_dAngleStep, m->m_dTwoPi * 0.61805);

    m->m_dSelectedFraction = 0.6;
    m->ComputeLoci();
    EXPECT_EQ(m->m_dAngleStep, m->m_dTwoPi * 0.6);
}

TEST(ComputeLoci, SweepOverridesSlidersAndFraction)
{
    auto m = MakePattern(true, 0.25, 7.0);
    m->m_nSliderRange = 269;
    m->m_nAngleSliderPos = 100;
    m->m_nRadiusSliderPos = 200;
    m->m_bFractionSelected = true;
    m->m_dSelectedFraction = 0.4;
    m->ComputeLoci();
    EXPECT_EQ(m->m_dAngleStep, m->m_dTwoPi * 0.25);
    EXPECT_EQ(m->m_dRadiusStep, 7.0);
}

TEST(ComputeLoci, SlidersInterpolateBetweenTheBounds)
{
    auto m = MakePattern(true, 0.0, 1.0);
    m->m_bSweepOverride = false;
    m->m_nSliderRange = 269;
    m->m_dRadiusLow = 2.0;
    m->m_dRadiusHigh = 50.0;
    m->m_nAngleSliderPos = 134;
    m->m_nRadiusSliderPos = 268;
    m->ComputeLoci();
    const double t = 134.0 / 268.0;
    EXPECT_EQ(m->m_dAngleStep, (0.0 + t * (1.0 - 0.0)) * m->m_dTwoPi);
    EXPECT_EQ(m->m_dRadiusStep, 50.0);
}

TEST(ComputeLoci, BeforeTheFirstLayoutSeparationsAreTheLowBounds)
{
    auto m = MakePattern(true, 0.0, 1.0);
    m->m_bSweepOverride = false;
    m->m_nSliderRange = 0;
    m->m_dAngleLow = 0.2;
    m->m_dRadiusLow = 3.0;
    m->ComputeLoci();
    EXPECT_EQ(m->m_dAngleStep, 0.2 * m->m_dTwoPi);
    EXPECT_EQ(m->m_dRadiusStep, 3.0);
}

// A slider range of 1 has nothing to divide by; the slider stands at its low
// end and the pattern stays finite.
TEST(ComputeLoci, SliderRangeOfOneGivesTheLowBounds)
{
    auto m = MakePattern(false, 0.0, 0.1);
    m->m_bSweepOverride = false;
    m->m_nSliderRange = 1;
    m->m_nAngleSliderPos = 0;
    m->m_nRadiusSliderPos = 0;
    m->m_dAngleLow = 0.3;
    m->m_dRadiusLow = 0.2;
    m->ComputeLoci();
    EXPECT_EQ(m->m_dAngleStep, 0.3 * m->m_dTwoPi);
    EXPECT_EQ(m->m_dRadiusStep, 0.2);
    for (int i = 0; i < m->m_nLoci; ++i) {
        ASSERT_TRUE(std::isfinite(m->m_loci[i].x));
        ASSERT_TRUE(std::isfinite(m->m_loci[i].radius));
    }
}

TEST(ComputeLoci, NeverMoreThanTheTableHolds)
{
    const auto m = MakePattern(true, 0.381966, 0.01, 5000);
    EXPECT_EQ(m->m_nLoci, MAX_LOCI);
}

TEST(ComputeLoci, CollapsedWindow)
{
    // On a ray the stop test sees the second locus exactly at the step.
    const auto arithmetic = MakePattern(true, 0.0, 4.0, 0);
    ASSERT_EQ(arithmetic->m_nLoci, 2);
    EXPECT_EQ(arithmetic->m_loci[0].distance, 0.0);
    EXPECT_EQ(arithmetic->m_loci[1].distance, 4.0);

    const auto geometric = MakePattern(false, 0.381966, 0.333, 0);
    EXPECT_EQ(geometric->m_nLoci, 1);
}

TEST(ComputeLoci, CentreSitsBetweenTheStrips)
{
    auto m = std::make_unique<CWhorlanModel>();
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
    m->m_dSweepRadiusStep = 100.0;
    m->ComputeLoci();
    EXPECT_EQ(m->m_nConnectInterval, m->m_nLoci - 1);

    const int shrunk = m->m_nConnectInterval;
    m->m_dSweepRadiusStep = 10.0;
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
