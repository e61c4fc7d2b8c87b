#include "render/StillView.h"

#include "model/StoredTwoPi.h"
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

TEST(StillView, HoldsThePatternOfTheSettingsSeparations)
{
    CFractionControl control;
    const auto still = BuildStillView(Pattern(), StillViewDrawing{}, control);
    CPatternEngine expected;
    expected.Compute(StillPatternInputs(Pattern()));

    EXPECT_EQ(still->pattern.m_dAngleStep, AngleStepOfFraction(0.381966));
    EXPECT_EQ(still->pattern.m_dRadiusStep, 0.05);
    ASSERT_EQ(still->pattern.m_nLoci, expected.m_nLoci);
    for (int i = 0; i < expected.m_nLoci; ++i)
        ASSERT_TRUE(still->pattern.m_loci[i].distance == expected.m_loci[i].distance &&
                    still->pattern.m_loci[i].radius == expected.m_loci[i].radius)
            << "locus " << i;

    // Recomputed in the same working area, the pattern stays.
    still->Recompute();
    EXPECT_EQ(still->pattern.m_nLoci, expected.m_nLoci);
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
    const auto still = BuildStillView(Pattern(), c.drawing, control);
    const CViewState* model = &still->view;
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
                         ::testing::Values(DrawingCase{StillViewDrawing{}, false, CViewState().m_nConnectInterval},
                                           DrawingCase{StillViewDrawing{true, 0, false, 50, 40, true}, true, 0},
                                           DrawingCase{StillViewDrawing{false, 13, true, 2, 100, false}, true, 13}));

} // namespace
