#include "model/ViewLayout.h"
#include "TestView.h"

#include <gtest/gtest.h>

#include <memory>

struct LayoutCase
{
    const char* name;
    int width, height;
    bool sliders, densityGraph, radiusGraph, panel;
    int patternWidth, patternHeight, panelWidth;
    Rect fractionPanel;
    int sliderRange, selectorLeft, selectorTop;
};

class ViewLayoutCases : public testing::TestWithParam<LayoutCase>
{};

TEST_P(ViewLayoutCases, MatchesTheSizeHandlerArithmetic)
{
    const LayoutCase c = GetParam();
    auto m = std::make_unique<CTestView>();
    m->m_bShowSliders = c.sliders;
    m->m_bShowDensityGraph = c.densityGraph;
    m->m_bShowRadiusGraph = c.radiusGraph;
    m->m_bShowFractionControl = c.panel;
    const ViewLayout l = m->ApplyLayout(c.width, c.height);
    EXPECT_EQ(l.patternWidth, c.patternWidth) << c.name;
    EXPECT_EQ(l.patternHeight, c.patternHeight) << c.name;
    EXPECT_EQ(l.panelWidth, c.panelWidth) << c.name;
    EXPECT_EQ(l.fractionPanel, c.fractionPanel) << c.name;
    EXPECT_EQ(l.sliderRange, c.sliderRange) << c.name;
    EXPECT_EQ(l.selectorLeft, c.selectorLeft) << c.name;
    EXPECT_EQ(l.selectorTop, c.selectorTop) << c.name;

    // The model keeps the areas but not the range: the size handler computes
    // the pattern with the old range before it changes the sliders.
    EXPECT_EQ(m->m_rcClient, (Rect{0, 0, c.width, c.height}));
    EXPECT_EQ(m->m_nPatternWidth, c.patternWidth);
    EXPECT_EQ(m->m_nPatternHeight, c.patternHeight);
    EXPECT_EQ(m->m_rcFractionPanel, c.fractionPanel);
    EXPECT_EQ(m->m_nSliderRange, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewLayoutCases,
    testing::Values(
        LayoutCase{"default", 627, 479, true, true, false, false, 627, 194, 209, {627, 135, 836, 329}, 269, 630, 138},
        LayoutCase{"panel", 627, 479, true, true, false, true, 418, 194, 209, {418, 135, 627, 329}, 269, 421, 138},
        LayoutCase{
            "panel, no strip", 627, 479, false, true, false, true, 418, 329, 209, {418, 0, 627, 329}, 269, 421, 0},
        LayoutCase{
            "radius graph", 627, 479, true, false, true, false, 627, 194, 209, {627, 135, 836, 329}, 269, 630, 138},
        LayoutCase{"no graph", 627, 479, true, false, false, false, 627, 344, 209, {627, 135, 836, 479}, 269, 630, 138},
        LayoutCase{"wide", 1000, 700, true, true, false, false, 1000, 415, 333, {1000, 135, 1333, 550}, 642, 1003, 138},
        // Too low even for the slider strip (the frame's minimum size keeps
        // windows above this): the graph strip is gone and the pattern
        // area keeps one row rather than turning over.
        LayoutCase{"tiny", 10, 20, true, true, false, true, 7, 1, 3, {7, 135, 10, 136}, -348, 10, 138}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// A graph height that the control panel accepts but the window cannot hold:
// the setting stays, the strip is cut so that the pattern area keeps at least
// one pixel of height and the fraction panel stays below the slider strip.
struct GraphCutCase
{
    const char* name;
    int height;
    bool sliders, panel;
    int graphHeight;
    int strip, patternHeight;
};

class GraphStripCut : public testing::TestWithParam<GraphCutCase>
{};

TEST_P(GraphStripCut, LeavesThePatternAreaAtLeastOnePixel)
{
    const GraphCutCase c = GetParam();
    auto m = std::make_unique<CTestView>();
    m->m_bShowSliders = c.sliders;
    m->m_bShowFractionControl = c.panel;
    m->m_nGraphHeight = c.graphHeight;
    const ViewLayout l = m->ApplyLayout(627, c.height);
    EXPECT_EQ(m->m_nGraphHeight, c.graphHeight) << c.name;
    EXPECT_EQ(l.graphHeight, c.strip) << c.name;
    EXPECT_EQ(m->GraphStripHeight(), c.strip) << c.name;
    EXPECT_EQ(l.patternHeight, c.patternHeight) << c.name;
    EXPECT_GE(l.patternHeight, 1) << c.name;
    const int top = c.sliders ? 135 : 0;
    EXPECT_EQ(l.fractionPanel.top, top) << c.name;
    EXPECT_EQ(l.fractionPanel.bottom, top + c.patternHeight) << c.name;
    // The pattern's centre lies in the pattern area.
    m->m_nSliderRange = 269;
    m->ComputeLoci();
    EXPECT_GE(m->PatternCentreY(), top) << c.name;
    EXPECT_LE(m->PatternCentreY(), top + c.patternHeight) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, GraphStripCut,
                         testing::Values(GraphCutCase{"fits", 479, true, false, 343, 343, 1},
                                         GraphCutCase{"just over", 479, true, false, 344, 343, 1},
                                         GraphCutCase{"largest", 479, true, false, 1000, 343, 1},
                                         GraphCutCase{"panel", 479, true, true, 400, 343, 1},
                                         GraphCutCase{"no strip", 479, false, true, 1000, 478, 1},
                                         GraphCutCase{"room to spare", 900, true, false, 400, 400, 365}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });
