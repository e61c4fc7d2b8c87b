#include "TestView.h"
#include "model/InputLimits.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int FIRST_WIDTH = 627;
constexpr int FIRST_HEIGHT = 479;

// A fresh model as the window's first layout leaves it: laid out at the
// form's size, the slider range set, the pattern computed.
std::unique_ptr<CTestView> FirstPattern()
{
    auto m = std::make_unique<CTestView>();
    const ViewLayout layout = m->ApplyLayout(FIRST_WIDTH, FIRST_HEIGHT);
    m->m_nSliderRange = layout.sliderRange;
    m->ComputeLoci();
    return m;
}

} // namespace

TEST(ModelDefaults, AFreshModelHasPlacedNothing)
{
    const auto m = std::make_unique<CTestView>();
    EXPECT_EQ(m->m_nLoci, 0);
}

TEST(ModelDefaults, FirstLayoutShowsTheSliderStripAndTheDensityGraphButNoFractionPanel)
{
    auto m = std::make_unique<CTestView>();
    m->ApplyLayout(FIRST_WIDTH, FIRST_HEIGHT);
    EXPECT_EQ(m->m_nPatternWidth, FIRST_WIDTH);
    EXPECT_EQ(m->m_nPatternHeight, FIRST_HEIGHT - 135 - 150);
}

// Both sliders stand at their low ends, no fraction is selected and no sweep
// runs: the first pattern turns by nothing and grows by the ratio 0.1 from
// 0.333 pixels, a straight ray of 73 loci out to half the client width.
TEST(ModelDefaults, FirstPatternIsAGeometricRayFromTheLowBounds)
{
    const auto m = FirstPattern();
    EXPECT_EQ(m->m_dAngleStep, 0.0);
    EXPECT_EQ(m->m_dRadiusStep, 0.1);
    EXPECT_EQ(m->m_dFirstRadius, 0.333);
    ASSERT_EQ(m->m_nLoci, 73);
    double r = 0.333;
    for (int i = 0; i < m->m_nLoci; ++i) {
        ASSERT_EQ(m->m_loci[i].distance, r) << "locus " << i;
        ASSERT_EQ(m->m_loci[i].angle, 0.0) << "locus " << i;
        ASSERT_EQ(m->m_loci[i].y, m->PatternCentreY()) << "locus " << i;
        r = r * (0.1 + 1);
    }
    // Each locus joined to the next once lines are switched on.
    EXPECT_EQ(m->m_nConnectInterval, 1);
}

TEST(ModelDefaults, SlidersAtTheirTopReachTheHighBounds)
{
    const auto m = FirstPattern();
    m->m_nAngleSliderPos = m->m_nSliderRange - 1;
    m->m_nRadiusSliderPos = m->m_nSliderRange - 1;
    m->ComputeLoci();
    EXPECT_EQ(m->m_dAngleStep, m->m_dTwoPi);
    EXPECT_EQ(m->m_dRadiusStep, 0.1 + 1.0 * (1.0 - 0.1));
}

TEST(ModelDefaults, DensityGraphOfTheFirstPatternTakes200Samples)
{
    const auto m = FirstPattern();
    const double last = m->m_loci[m->m_nLoci - 1].distance;
    m->SampleDensity(m->m_loci[0].distance, last, m->m_nDensitySamples);
    EXPECT_EQ(m->m_nDensityCount, 200);
    EXPECT_NEAR(m->m_density[199].radius, last, 1e-9);
}

TEST(ModelDefaults, PrintedImageIsSevenInchesSquare)
{
    const auto m = std::make_unique<CTestView>();
    m->m_nPrinterDpi = 300;
    EXPECT_EQ(m->PrintedSide(), 7 * 300);
}

// A control panel opened on a fresh model must be able to accept every value
// it shows as it stands.
TEST(ModelDefaults, ParametersAreWithinTheAcceptedRanges)
{
    const auto m = std::make_unique<CTestView>();
    struct Range
    {
        const char* name;
        double value;
        double least;
        double greatest;
    };
    for (const Range& r : {
             Range{"angle low", m->m_dAngleLow, ANGLE_RANGE_LIMITS.lowMin, ANGLE_RANGE_LIMITS.lowMax},
             Range{"angle high", m->m_dAngleHigh, ANGLE_RANGE_LIMITS.highMin, ANGLE_RANGE_LIMITS.highMax},
             Range{"radius low", m->m_dRadiusLow, RADIUS_RANGE_LIMITS.lowMin, RADIUS_RANGE_LIMITS.lowMax},
             Range{"radius high", m->m_dRadiusHigh, RADIUS_RANGE_LIMITS.highMin, RADIUS_RANGE_LIMITS.highMax},
             Range{"density samples", double(m->m_nDensitySamples), MIN_DENSITY_SAMPLE_COUNT, MAX_DENSITY_SAMPLES},
             Range{"loci graphed", double(m->m_nPercentLociGraphed), MIN_GRAPH_PERCENT, MAX_GRAPH_PERCENT},
             Range{"print inches", double(m->m_nPrintInches), MIN_PRINT_INCHES, MAX_PRINT_INCHES},
         }) {
        EXPECT_GE(r.value, r.least) << r.name;
        EXPECT_LE(r.value, r.greatest) << r.name;
    }
    EXPECT_LT(m->m_dAngleLow, m->m_dAngleHigh);
    EXPECT_LT(m->m_dRadiusLow, m->m_dRadiusHigh);
}

TEST(ModelDefaults, StoredFullCircleIsSlightlyLessThanTwoPi)
{
    const auto m = std::make_unique<CTestView>();
    EXPECT_EQ(m->m_dTwoPi, 6.28318530678);
    EXPECT_EQ(m->m_dTwoPi * 0.5, 3.14159265339);
}

TEST(ModelDefaults, TablesHold1500LociAnd1000SamplesOfPlainRecords)
{
    EXPECT_EQ(MAX_LOCI, 1500);
    EXPECT_EQ(MAX_DENSITY_SAMPLES, 1000);
    EXPECT_EQ(sizeof(DensitySample), 2 * sizeof(double));
    EXPECT_EQ(sizeof(Locus::constrainedBy), 4u);
}
