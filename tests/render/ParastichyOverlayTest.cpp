/*
 * Checks the overlay that links each locus to the loci m and n places before it, together with its
 * key and the area it is confined to. Loci are placed by hand, the overlay is painted into a
 * recording surface, and the pens of the recorded lines tell the two families apart from the key's
 * swatches, which have pens of their own. The area between the strips is tested separately, after
 * a layout.
 */
#include "render/ParastichyOverlay.h"

#include "PlotFixtures.h"

#include <gtest/gtest.h>

namespace {

using Op = CRecordingSurface::Op;

TEST(ParastichyOverlay, JoinsEveryLocusToTheOnesMAndNBackInTwoColours)
{
    auto m = BareModel(400, 300);
    // Even loci lie at y = 150 and odd ones at 160, so a link 2 back stays level while a link 3
    // back changes height.
    for (int i = 0; i < 10; ++i)
        AddLocus(*m, 100 + 20 * i, 150 + (i % 2) * 10, 5.0);
    const CParastichyStyle style;
    CRecordingSurface dc;
    PaintParastichyOverlay(dc, *m, 2, 3, Rect{0, 0, 400, 300}, style);

    std::vector<CRecordingSurface::Call> first;
    std::vector<CRecordingSurface::Call> second;
    for (const auto& c : dc.Of(Op::LineTo)) {
        if (c.pen == style.m_penFirst)
            first.push_back(c);
        else if (c.pen == style.m_penSecond)
            second.push_back(c);
    }
    ASSERT_EQ(first.size(), 8u); // loci 2..9
    ASSERT_EQ(second.size(), 7u); // loci 3..9
    for (std::size_t k = 0; k < first.size(); ++k) {
        const int i = static_cast<int>(k) + 2;
        EXPECT_EQ(first[k].x1, 100 + 20 * i);
        EXPECT_EQ(first[k].x2, 100 + 20 * (i - 2));
        EXPECT_EQ(first[k].y2, 150 + (i % 2) * 10);
    }
    // Locus 3 at (160, 160) is the first with a partner 3 back, locus 0 at (100, 150).
    EXPECT_EQ(second[0].x1, 160);
    EXPECT_EQ(second[0].x2, 100);
    EXPECT_EQ(second[0].y2, 150);

    // The key names both numbers, each beside a swatch of its colour.
    const auto* a = dc.FindText("m = 2");
    const auto* b = dc.FindText("n = 3");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_LT(a->y1, b->y1);
    int swatches = 0;
    for (const auto& c : dc.Of(Op::LineTo))
        swatches += c.pen == style.m_penFirstKey || c.pen == style.m_penSecondKey;
    EXPECT_EQ(swatches, 2);
    // Colours that differ for every common colour-vision deficiency.
    EXPECT_NE(style.m_penFirst.color, style.m_penSecond.color);
}

TEST(ParastichyOverlay, LinesAreCutAtTheEdgesOfTheArea)
{
    auto m = BareModel(400, 300);
    AddLocus(*m, 200, 150, 5.0);
    AddLocus(*m, 200, 20, 5.0); // above the area
    AddLocus(*m, 600, 150, 5.0); // right of it
    AddLocus(*m, 200, 120, 5.0);
    const CParastichyStyle style;
    CRecordingSurface dc;
    const Rect area{0, 50, 400, 250};
    PaintParastichyOverlay(dc, *m, 1, 3, area, style);
    for (const auto& c : dc.Of(Op::LineTo)) {
        // Swatches belong to the key and are not held to the bounds checked here.
        if (c.pen == style.m_penFirstKey || c.pen == style.m_penSecondKey)
            continue;
        for (const auto& [x, y] : {std::pair{c.x1, c.y1}, std::pair{c.x2, c.y2}}) {
            EXPECT_GE(x, area.left);
            // The right and bottom edges lie outside the area: its last column is 399 and its last
            // row 249.
            EXPECT_LT(x, area.right);
            EXPECT_GE(y, area.top);
            EXPECT_LT(y, area.bottom);
        }
    }
    // 1 -> 0 is cut at the top edge; 2 -> 1 and 3 -> 2 cross the corner
    // region; 3 -> 0 lies inside.
    const auto lines = dc.Of(Op::LineTo);
    bool cutAtTop = false;
    for (const auto& c : lines)
        cutAtTop = cutAtTop || (c.x1 == 200 && c.y1 == 50 && c.x2 == 200 && c.y2 == 150);
    EXPECT_TRUE(cutAtTop);
}

TEST(ParastichyOverlay, WithoutAPairOnlyTheKeySaysSo)
{
    auto m = BareModel();
    AddLocus(*m, 10, 10, 1.0);
    CRecordingSurface dc;
    // With 0 and 0 even the swatches are left out, as they would be recorded as LineTo calls too.
    PaintParastichyOverlay(dc, *m, 0, 0, Rect{0, 0, 400, 300}, CParastichyStyle{});
    EXPECT_TRUE(dc.Of(Op::LineTo).empty());
    EXPECT_NE(dc.FindText("no parastichy pair"), nullptr);
}

TEST(ParastichyOverlay, PatternAreaLiesBetweenTheStrips)
{
    auto m = BareModel(627, 479);
    m->m_bShowSliders = true;
    m->ApplyLayout(627, 479);
    EXPECT_EQ(PatternArea(*m), (Rect{0, 135, 627, 479}));
    m->m_bShowDensityGraph = true;
    m->m_bShowFractionControl = true;
    // The layout runs again after the switches change. The density strip then takes 150 pixels
    // from the bottom and the fraction panel 209 from the right.
    m->ApplyLayout(627, 479);
    EXPECT_EQ(PatternArea(*m), (Rect{0, 135, 627 - 209, 479 - 150}));
}

} // namespace
