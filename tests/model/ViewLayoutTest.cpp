#include "model/ViewLayout.h"
#include "model/WhorlanModel.h"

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

class ViewLayoutCases : public testing::TestWithParam<LayoutCase> {};

TEST_P(ViewLayoutCases, MatchesTheSizeHandlerArithmetic)
{
    const LayoutCase c = GetParam();
    auto m = std::make_unique<CWhorlanModel>();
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
        LayoutCase{"panel, no strip", 627, 479, false, true, false, true, 418, 329, 209, {418, 0, 627, 329}, 269, 421,
                   0},
        LayoutCase{"radius graph", 627, 479, true, false, true, false, 627, 194, 209, {627, 135, 836, 329}, 269, 630,
                   138},
        LayoutCase{"no graph", 627, 479, true, false, false, false, 627, 344, 209, {627, 135, 836, 479}, 269, 630, 138},
        LayoutCase{"wide", 1000, 700, true, true, false, false, 1000, 415, 333, {1000, 135, 1333, 550}, 642, 1003, 138},
        LayoutCase{"tiny", 10, 20, true, true, false, true, 7, -265, 3, {7, 135, 10, -130}, -348, 10, 138}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });
