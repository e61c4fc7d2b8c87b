/*
 * Checks the geometry and texts of the density and radius graphs without a window: the graph draws
 * into a recording surface, and the recorded calls are compared with pixel positions worked out by
 * hand. The usual client is 800 by 600 with a strip 150 pixels high, whose axes meet at (119, 556)
 * and run 651 pixels to the right and 66 up. One set of drawing resources serves both the drawing
 * and the expectations, so that a recorded pen or brush can be compared with the member it should
 * come from.
 */
#include "PlotFixtures.h"
#include "render/DensityGraph.h"
#include "render/GraphFrame.h"
#include "render/RadiusGraph.h"

#include <gtest/gtest.h>

#include <string>

using Op = CRecordingSurface::Op;

namespace {

const CDrawingResources RES;

// The curve: every LineTo drawn with the green pen.
std::vector<CRecordingSurface::Call> Curve(const CRecordingSurface& dc)
{
    // The calls keep their recorded order, so curve[k] is the piece that ends at point k.
    std::vector<CRecordingSurface::Call> out;
    for (const auto& c : dc.Of(Op::LineTo))
        if (c.pen == RES.m_penGreen1)
            out.push_back(c);
    return out;
}

// Sets the table directly instead of sampling a pattern: sample i lies at radius 1.5 * (i + 1), so
// 200 samples end at radius 300, and one density throughout makes the curve's height predictable.
std::unique_ptr<CTestView> DensityTable(int width, int height, int samples, double density)
{
    auto m = BareModel(width, height);
    m->m_nDensityCount = samples;
    for (int i = 0; i < samples; ++i)
        m->m_density[i] = DensitySample{1.5 * (i + 1), density};
    return m;
}

} // namespace

TEST(GraphFrame, DefaultHeightGivesA66PixelAxis)
{
    const GraphFrame f = ComputeGraphFrame(Rect{0, 0, 800, 600}, 150);
    EXPECT_EQ(f.strip, (Rect{0, 450, 800, 600}));
    // The origin is 44 pixels above the strip's bottom: 600 - 44 = 556. The axis then ends at 556
    // - 66 = 490, and the other at 119 + 651 = 770.
    EXPECT_EQ(f.y0, 556);
    EXPECT_EQ(f.h, 66);
    EXPECT_EQ(f.yTop, 490); // 40 pixels below the strip's top
    EXPECT_EQ(f.wA, 651);
    EXPECT_EQ(f.xEnd, 770);
}

TEST(DensityGraph, StripAxesAndTicks)
{
    auto m = DensityTable(800, 600, 200, 0.25);
    CRecordingSurface dc;
    dc.SelectPen(RES.m_penBlue2);
    DrawDensityGraph(dc, *m, *m, RES, m->m_rcClient);

    const auto fills = dc.Of(Op::FillRect);
    const auto frames = dc.Of(Op::FrameRect);
    ASSERT_EQ(fills.size(), 1u);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ((Rect{fills[0].x1, fills[0].y1, fills[0].x2, fills[0].y2}), (Rect{0, 450, 800, 600}));
    EXPECT_EQ(fills[0].brush, RES.m_brushWhite);
    EXPECT_EQ(frames[0].brush, RES.m_brushBlue);

    const auto lines = dc.Of(Op::LineTo);
    // The vertical axis, the horizontal axis, then a 7-pixel tick outwards at the far end of each.
    // They are drawn before the curve, so they are found by index.
    const Rect expected[] = {{119, 556, 119, 490}, {119, 556, 770, 556}, {119, 490, 112, 490}, {770, 556, 770, 563}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ((Rect{lines[k].x1, lines[k].y1, lines[k].x2, lines[k].y2}), expected[k]) << k;
        EXPECT_EQ(lines[k].pen, RES.m_penBlue2) << "axes keep the pen in force";
    }
}

TEST(DensityGraph, CurveRunsFromTheOriginBySampleIndex)
{
    auto m = DensityTable(800, 600, 200, 0.5);
    CRecordingSurface dc;
    DrawDensityGraph(dc, *m, *m, RES, m->m_rcClient);
    const auto curve = Curve(dc);
    ASSERT_EQ(curve.size(), 200u);
    EXPECT_EQ(curve[0].x1, 119);
    EXPECT_EQ(curve[0].y1, 556);
    // The first piece goes straight up, as sample 0 stands in the same column as the origin.
    EXPECT_EQ(curve[0].x2, 119);
    EXPECT_EQ(curve[0].y2, 556 - 33); // half of the 66-pixel axis
    EXPECT_EQ(curve[1].x2, 119 + 3); // 651 / 200 = 3.255 pixels apart
    // 199 * 3.255 = 647.7, cut to 647, plus 119.
    EXPECT_EQ(curve[199].x2, 766); // one step short of the axis end at 770
    EXPECT_EQ(dc.calls.back().op, Op::LineTo);
}

TEST(DensityGraph, LabelsOfBothAxesAndTheTitle)
{
    auto m = DensityTable(800, 600, 200, 0.5);
    CRecordingSurface dc;
    DrawDensityGraph(dc, *m, *m, RES, m->m_rcClient);
    // Centred texts start half their width to the left. The last radius, 200 * 1.5, reads "300.00"
    // and is 42 pixels wide, so it begins 21 before the axis end, at 749; the title is 112 wide
    // and begins at 400 - 56 = 344.
    struct Expected
    {
        const char* text;
        int x, y;
    };
    // Text is measured as 7 pixels a character.
    for (const Expected e :
         {Expected{"300.00", 651 - 21 + 119, 570}, Expected{"0", 119 - 3, 570}, Expected{"1.00", 75, 482},
          Expected{"0.00", 75, 548}, Expected{"Density of space", 400 - 56, 465},
          Expected{"Radius of density sample", 325 - 84 + 119, 580}, Expected{"Density", 15, 556 - 33 - 8}}) {
        const auto* t = dc.FindText(e.text);
        ASSERT_NE(t, nullptr) << e.text;
        EXPECT_EQ(t->x1, e.x) << e.text;
        EXPECT_EQ(t->y1, e.y) << e.text;
    }
}

TEST(DensityGraph, NarrowStripPutsTheTitleAtFifteen)
{
    // Centring would put the title at 50 - 56 = -6, so the left limit of 15 applies.
    auto m = DensityTable(100, 600, 10, 0.5);
    CRecordingSurface dc;
    DrawDensityGraph(dc, *m, *m, RES, m->m_rcClient);
    EXPECT_EQ(dc.FindText("Density of space")->x1, 15);
}

TEST(DensityGraph, NeverSampledTableDrawsNoCurve)
{
    // With no samples there is no spacing to divide the axis into; the texts must still appear.
    auto m = DensityTable(800, 600, 0, 0.0);
    CRecordingSurface dc;
    DrawDensityGraph(dc, *m, *m, RES, m->m_rcClient);
    EXPECT_TRUE(Curve(dc).empty());
    EXPECT_NE(dc.FindText("Density of space"), nullptr);
}

TEST(RadiusGraph, RangeLabelsAndCurveFromTheSmallestToTheLargestRadius)
{
    auto m = BareModel(800, 600);
    for (int i = 0; i < 10; ++i)
        AddLocus(*m, 0.0, 0.0, 2.0 + i);
    CRecordingSurface dc;
    DrawRadiusGraph(dc, *m, *m, RES, m->m_rcClient);
    // Drawing writes the range it found back into the model.
    EXPECT_EQ(m->m_dGraphMaxRadius, 11.0);
    EXPECT_EQ(m->m_dGraphMinRadius, 2.0);
    EXPECT_EQ(dc.FindText("11.00")->y1, 482);
    EXPECT_EQ(dc.FindText("2.00")->y1, 548);
    EXPECT_EQ(dc.FindText("10")->x1, 770 - 7);
    EXPECT_EQ(dc.FindText("Loci radii")->x1, 15);
    EXPECT_EQ(dc.FindText("Sequence of circle radii corresponding to locus sequence")->x1, 400 - 196);

    const auto curve = Curve(dc);
    ASSERT_EQ(curve.size(), 10u);
    EXPECT_EQ(curve[0].x1, 119);
    EXPECT_EQ(curve[0].y1, 556);
    EXPECT_EQ(curve[0].y2, 556); // the smallest radius lies on the axis
    EXPECT_EQ(curve[9].y2, 490); // the largest at the top
    EXPECT_EQ(curve[9].x2, static_cast<int>(9 * (651.0 / 10)) + 119);
    // Radius 6 is 4 / 9 of the way up: 29.3, cut to 29, gives y = 527.
    EXPECT_EQ(curve[4].y2, 556 - static_cast<int>((6.0 - 2.0) / 9.0 * 66));
}

TEST(RadiusGraph, EqualRadiiRunAlongTheAxis)
{
    // The range is 0 here, so (radius - min) / (max - min) would be 0 / 0; the points are expected
    // on the axis instead.
    auto m = BareModel(800, 600);
    for (int i = 0; i < 5; ++i)
        AddLocus(*m, 0.0, 0.0, 4.0);
    CRecordingSurface dc;
    DrawRadiusGraph(dc, *m, *m, RES, m->m_rcClient);
    for (const auto& c : Curve(dc))
        EXPECT_EQ(c.y2, 556);
}

TEST(RadiusGraph, PercentageGraphsOnlyTheFirstLoci)
{
    auto m = BareModel(800, 600);
    // Half of 101 is 50.5, cut to 50 loci.
    m->m_nPercentLociGraphed = 50;
    for (int i = 0; i < 101; ++i)
        AddLocus(*m, 0.0, 0.0, 1.0 + (i % 7));
    m->m_loci[80].radius = 100.0; // beyond the graphed half: not in the range
    CRecordingSurface dc;
    DrawRadiusGraph(dc, *m, *m, RES, m->m_rcClient);
    const auto curve = Curve(dc);
    ASSERT_EQ(curve.size(), 50u);
    // The spacing still counts all 101 loci: 49 * 651 / 101 puts the last point at 434. Spread
    // over 50 loci it would reach 756.
    EXPECT_LT(curve.back().x2, 119 + 651 / 2);
    EXPECT_NE(dc.FindText("101"), nullptr);
    EXPECT_EQ(m->m_dGraphMaxRadius, 7.0);
}

TEST(RadiusGraph, NumbersStandTwelvePixelsAboveTheirPoint)
{
    auto m = BareModel(800, 600);
    m->m_bNumberLoci = true;
    for (int i = 0; i < 4; ++i) // the axis label reads 4, not one of the numbers checked
        AddLocus(*m, 0.0, 0.0, 1.0 + i);
    CRecordingSurface dc;
    DrawRadiusGraph(dc, *m, *m, RES, m->m_rcClient);
    const auto curve = Curve(dc);
    for (int k = 0; k < 3; ++k) {
        const auto* t = dc.FindText(std::to_string(k + 1));
        ASSERT_NE(t, nullptr);
        // Half the 7-pixel digit and half the 12-pixel line centre the number on its point; the
        // further 12 lift it above.
        EXPECT_EQ(t->x1, curve[k].x2 - 3);
        EXPECT_EQ(t->y1, curve[k].y2 - 6 - 12);
    }
}

TEST(RadiusGraph, NoGraphedLociLeaveTheInitialRange)
{
    auto m = BareModel(800, 600);
    // 1 percent of one locus is cut to none, so no radius narrows the range and its start values
    // appear as labels.
    m->m_nPercentLociGraphed = 1;
    AddLocus(*m, 0.0, 0.0, 3.0);
    CRecordingSurface dc;
    DrawRadiusGraph(dc, *m, *m, RES, m->m_rcClient);
    EXPECT_NE(dc.FindText("0.00"), nullptr);
    EXPECT_NE(dc.FindText("1000000.00"), nullptr);
    EXPECT_TRUE(Curve(dc).empty());

    auto narrow = BareModel(120, 600);
    CRecordingSurface dc2;
    DrawRadiusGraph(dc2, *narrow, *narrow, RES, narrow->m_rcClient);
    // 60 - 196 is negative, so the left limit of 15 holds here too.
    EXPECT_EQ(dc2.FindText("Sequence of circle radii corresponding to locus sequence")->x1, 15);
}
