#include "render/StillView.h"

#include "TestView.h"
#include "render/FractionControl.h"

#include <gtest/gtest.h>

namespace {

StillPatternSettings Pattern()
{
    StillPatternSettings pattern;
    pattern.angle = 0.381966;
    pattern.radius = 0.05;
    pattern.fractionPanel = true;
    return pattern;
}

TEST(StillView, HoldsThePatternWithTheOverrideClearedForPainting)
{
    CFractionControl control;
    const auto model = BuildStillView(Pattern(), StillViewDrawing{}, control);
    CTestView expected;
    ComputeStillPattern(Pattern(), expected);

    // Painting samples the density as on screen, from the separations the
    // sweep members hold.
    EXPECT_FALSE(model->m_bSweepPoint);
    EXPECT_EQ(model->m_dPointAngle, 0.381966);
    EXPECT_EQ(model->m_dPointRadius, 0.05);
    ASSERT_EQ(model->m_nLoci, expected.m_nLoci);
    for (int i = 0; i < model->m_nLoci; ++i)
        ASSERT_TRUE(model->m_loci[i].distance == expected.m_loci[i].distance &&
                    model->m_loci[i].radius == expected.m_loci[i].radius)
            << "locus " << i;
}

struct DrawingCase
{
    StillViewDrawing drawing;
    bool connectLoci;
    int connectInterval;
};

class StillViewDrawingTest : public ::testing::TestWithParam<DrawingCase>
{};

TEST_P(StillViewDrawingTest, TakesTheDrawingSwitches)
{
    const DrawingCase& c = GetParam();
    CFractionControl control;
    const auto model = BuildStillView(Pattern(), c.drawing, control);
    EXPECT_EQ(model->m_bNumberLoci, c.drawing.numbers);
    EXPECT_EQ(model->m_bConnectLoci, c.connectLoci);
    EXPECT_EQ(model->m_nConnectInterval, c.connectInterval);
    EXPECT_EQ(model->m_bShowBonds, c.drawing.bonds);
    EXPECT_EQ(model->m_nDensitySamples, c.drawing.samples);
    EXPECT_EQ(model->m_nPercentLociGraphed, c.drawing.percent);
    EXPECT_EQ(model->m_bPrimeDenominators, c.drawing.prime);
}

// No connecting lines keeps the model's interval; 0 is a real interval.
INSTANTIATE_TEST_SUITE_P(Switches, StillViewDrawingTest,
                         ::testing::Values(DrawingCase{StillViewDrawing{}, false, CTestView().m_nConnectInterval},
                                           DrawingCase{StillViewDrawing{true, 0, false, 50, 40, true}, true, 0},
                                           DrawingCase{StillViewDrawing{false, 13, true, 2, 100, false}, true, 13}));

} // namespace
