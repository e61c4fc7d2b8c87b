/*
 * Checks that a still pattern made from settings is identical to the one the view reaches through
 * its own steps. ApplyStillView puts the settings into a model, StillPatternInputs derives the
 * inputs and Compute places the loci; HandBuilt takes the other road, through ApplyLayout and the
 * sweep point. A second test shows that the display switches alter the pattern area and with it
 * the number of loci.
 */
#include "model/StillPattern.h"

#include "PatternFixtures.h"
#include "TestView.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The still pattern built by hand, step by step as the view does it.
std::unique_ptr<CTestView> HandBuilt(const StillPatternSettings& s)
{
    // The switches come before ApplyLayout because the areas depend on them. ApplyLayout does not
    // store the slider range, so it is taken from the returned layout. With the sweep point set,
    // ComputeLoci uses the angle and radius given here and not the slider positions.
    auto model = std::make_unique<CTestView>();
    model->m_bShowSliders = s.sliders;
    // A graph setting of "none" matches neither name and leaves both graphs off.
    model->m_bShowDensityGraph = s.graph == "density";
    model->m_bShowRadiusGraph = s.graph == "radius";
    model->m_bShowFractionControl = s.fractionPanel;
    model->m_bArithmeticRadius = s.arithmetic;
    model->m_nSliderRange = model->ApplyLayout(s.width, s.height).sliderRange;
    model->m_bSweepPoint = true;
    model->m_dPointAngle = s.angle;
    model->m_dPointRadius = s.radius;
    model->ComputeLoci();
    return model;
}

class StillPatternTest : public ::testing::TestWithParam<StillPatternSettings>
{};

// The model's inputs are derived after ApplyStillView, when its layout is in place. They must
// agree with the inputs made from the settings alone, so both forms of StillPatternInputs have to
// be kept in step.
TEST_P(StillPatternTest, EqualsTheHandBuiltPatternToTheBit)
{
    const StillPatternSettings& settings = GetParam();
    auto model = std::make_unique<CTestView>();
    // Slider positions the separations must not be taken from.
    model->m_nAngleSliderPos = 7;
    model->m_nRadiusSliderPos = 3;
    ApplyStillView(settings, *model);
    model->Compute(StillPatternInputs(*model, settings));
    const auto expected = HandBuilt(settings);

    // The inputs of the view the settings describe, without a view at hand.
    const PatternInputs alone = StillPatternInputs(settings);
    const PatternInputs& used = model->Inputs();
    // Compared with == and no tolerance: a sum done in another order can change the last bit, and
    // this test is meant to notice that.
    EXPECT_TRUE(alone.angleStep == used.angleStep && alone.radiusStep == used.radiusStep &&
                alone.arithmetic == used.arithmetic && alone.centreX == used.centreX && alone.centreY == used.centreY &&
                alone.stopDistance == used.stopDistance);

    EXPECT_EQ(model->m_rcClient.Width(), settings.width);
    EXPECT_EQ(model->m_rcClient.Height(), settings.height);
    EXPECT_EQ(model->m_nPatternWidth, expected->m_nPatternWidth);
    EXPECT_EQ(model->m_nPatternHeight, expected->m_nPatternHeight);
    EXPECT_EQ(model->m_nSliderRange, expected->m_nSliderRange);
    ASSERT_GT(model->m_nLoci, 1);
    // Stops here on a mismatch, as the loop below reads both tables up to the same count.
    ASSERT_EQ(model->m_nLoci, expected->m_nLoci);
    for (int i = 0; i < model->m_nLoci; ++i) {
        const Locus& got = model->m_loci[i];
        const Locus& want = expected->m_loci[i];
        // The first locus is excused from the constrainedBy comparison, since no locus comes
        // before it.
        ASSERT_TRUE(got.angle == want.angle && got.distance == want.distance && got.radius == want.radius &&
                    got.x == want.x && got.y == want.y && (i == 0 || got.constrainedBy == want.constrainedBy))
            << "locus " << i;
    }
}

// Between them the views cover both progressions, each graph choice, wide and tall windows, the
// fraction panel on and off, and a negative angle.
INSTANTIATE_TEST_SUITE_P(Views, StillPatternTest,
                         ::testing::Values(StillPatternSettings{},
                                           StillSettings(0.381966, 0.05, false, 627, 479, true, "density", false),
                                           StillSettings(0.381966, 0.05, false, 627, 479, false, "none", false),
                                           StillSettings(0.25, 3.5, true, 800, 300, true, "radius", true),
                                           StillSettings(-0.4, 0.9, false, 300, 900, false, "density", true)));

TEST(StillPatternSwitches, TheDisplaySwitchesChangeThePatternArea)
{
    // In a tall view the pattern's height sets where placement stops:
    // without a slider strip or graph it has more room, so more loci fit.
    const StillPatternSettings full = StillSettings(0.381966, 0.05, false, 300, 800, true, "density", false);
    const StillPatternSettings bare = StillSettings(0.381966, 0.05, false, 300, 800, false, "none", false);
    CTestView withStrips;
    CTestView without;
    ApplyStillView(full, withStrips);
    withStrips.Compute(StillPatternInputs(withStrips, full));
    ApplyStillView(bare, without);
    without.Compute(StillPatternInputs(without, bare));
    EXPECT_TRUE(withStrips.m_bShowSliders && withStrips.m_bShowDensityGraph && !withStrips.m_bShowRadiusGraph);
    EXPECT_FALSE(without.m_bShowSliders || without.m_bShowDensityGraph || without.m_bShowRadiusGraph);
    // The slider strip takes 135 rows and the graph 150, so of 800 rows the pattern keeps 515 with
    // both and all 800 without.
    EXPECT_GT(without.m_nPatternHeight, withStrips.m_nPatternHeight);
    EXPECT_GT(without.m_nLoci, withStrips.m_nLoci);
}

} // namespace
