/*
 * Checks the painting of the whole plot: the cleared background, the marks with their lines, bonds
 * and numbers, the slider strip, the density graph, the fraction panel, and the same picture moved
 * across printed pages. A test fills a view by hand or has it laid out and computed, Paint records
 * the calls, and the test looks them up by kind, text or position. Order counts as well, since a
 * selected pen carries over from one element to the next. Painting also changes the model: unless
 * told otherwise it resamples the density table.
 */
#include "render/PatternPlot.h"
#include "PlotFixtures.h"
#include "render/FractionControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Op = CRecordingSurface::Op;

namespace {

// Shared by the painting and the expectations, so a recorded pen or brush can be compared with the
// member it should come from.
const CDrawingResources RES;

// The view is passed twice because it fills two parameters of the painter. By default there is no
// fraction selector, and the density table is refreshed from the loci, which overwrites the sample
// count held in m.
CRecordingSurface Paint(CTestView& m, CFractionControl* control = nullptr,
                        DensityTable density = DensityTable::Resample)
{
    CRecordingSurface dc;
    PaintPatternPlot(dc, m, m, RES, control, density);
    return dc;
}

} // namespace

TEST(PatternPlot, ClearsTheClientAreaFirstAndSelectsTheDrawingObjects)
{
    auto m = BareModel(400, 300);
    const CRecordingSurface dc = Paint(*m);
    // The first four calls are indexed below, so a shorter recording has to stop the test here.
    ASSERT_GE(dc.calls.size(), 4u);
    // Clearing must come first, or it would wipe out what was drawn before it. The three
    // selections after it set the state in which the marks begin.
    EXPECT_EQ(dc.calls[0].op, Op::FillRect);
    EXPECT_EQ((Rect{dc.calls[0].x1, dc.calls[0].y1, dc.calls[0].x2, dc.calls[0].y2}), (Rect{0, 0, 400, 300}));
    EXPECT_EQ(dc.calls[0].brush, RES.m_brushWhite);
    EXPECT_EQ(dc.calls[1].op, Op::SelectBrush);
    EXPECT_EQ(dc.calls[1].brush, RES.m_brushBlue);
    EXPECT_EQ(dc.calls[2].op, Op::SelectFont);
    EXPECT_EQ(dc.calls[2].fontHeight, 12);
    EXPECT_EQ(dc.calls[3].op, Op::SelectPen);
    EXPECT_EQ(dc.calls[3].pen, RES.m_penBlack1);
}

TEST(PatternPlot, TinyCircleIsOneBlackPixelAndNothingElse)
{
    auto m = BareModel();
    // The extras are switched on to show that a locus of pixel size gets none of them.
    m->m_bShowBonds = m->m_bNumberLoci = m->m_bConnectLoci = true;
    AddLocus(*m, 10.9, 20.2, 5.0);
    AddLocus(*m, 50.7, 60.9, 0.5);
    const CRecordingSurface dc = Paint(*m);
    const auto pixels = dc.Of(Op::SetPixel);
    ASSERT_EQ(pixels.size(), 1u);
    // Coordinates are cut, not rounded: 50.7 gives 50 and 60.9 gives 60.
    EXPECT_EQ(pixels[0].x1, 50);
    EXPECT_EQ(pixels[0].y1, 60);
    EXPECT_EQ(pixels[0].color, (Color{0, 0, 0}));
    EXPECT_EQ(dc.Of(Op::Ellipse).size(), 1u);
    EXPECT_EQ(dc.Of(Op::TextOut).size(), 1u); // the first locus' number only
    // Bonds and connecting lines begin at the locus they belong to, so none may start at (50, 60).
    for (const auto& line : dc.Of(Op::LineTo))
        EXPECT_FALSE(line.x1 == 50 && line.y1 == 60);
}

TEST(PatternPlot, CirclesOfNoSizeDrawNothing)
{
    auto m = BareModel();
    m->m_bNumberLoci = true;
    AddLocus(*m, 10.0, 10.0, 0.0);
    // A negative radius is treated like zero: no pixel, no circle and no number.
    AddLocus(*m, 20.0, 20.0, -3.0);
    const CRecordingSurface dc = Paint(*m);
    EXPECT_TRUE(dc.Of(Op::SetPixel).empty());
    EXPECT_TRUE(dc.Of(Op::Ellipse).empty());
    EXPECT_TRUE(dc.Of(Op::TextOut).empty());
}

TEST(PatternPlot, FirstCircleIsOutlinedBlackThenBlue)
{
    auto m = BareModel();
    AddLocus(*m, 50.7, 60.2, 5.9);
    // This one becomes a pixel, so it leaves no ellipse, and the second ellipse recorded belongs
    // to the third locus.
    AddLocus(*m, 80.0, 60.0, 0.5);
    AddLocus(*m, 100.3, 40.8, 2.0);
    AddLocus(*m, 130.0, 40.0, 3.0);
    const CRecordingSurface dc = Paint(*m);
    const auto ellipses = dc.Of(Op::Ellipse);
    ASSERT_EQ(ellipses.size(), 3u);
    // Box (trunc(x - c), Y - c, X + c, Y + c) with c = trunc(r).
    EXPECT_EQ((Rect{ellipses[0].x1, ellipses[0].y1, ellipses[0].x2, ellipses[0].y2}), (Rect{45, 55, 55, 65}));
    // Here c = 2, and 100.3 - 2 = 98.3 gives 98. Cutting after the subtraction differs from X - c
    // only left of zero: 2.5 - 5 gives -2, while 2 - 5 gives -3.
    EXPECT_EQ((Rect{ellipses[1].x1, ellipses[1].y1, ellipses[1].x2, ellipses[1].y2}), (Rect{98, 38, 102, 42}));
    // The pen selected at the start draws the first circle; the blue one takes over after it and
    // stays.
    EXPECT_EQ(ellipses[0].pen, RES.m_penBlack1);
    EXPECT_EQ(ellipses[1].pen, RES.m_penBlue2);
    EXPECT_EQ(ellipses[2].pen, RES.m_penBlue2);
    for (const auto& e : ellipses)
        EXPECT_EQ(e.brush, RES.m_brushBlue);
}

TEST(PatternPlot, ConnectingLinesRunToTheLocusAnIntervalLaterAndCapTheRadius)
{
    auto m = BareModel();
    m->m_bConnectLoci = true;
    // Locus i is joined to locus i + 2, so of the five only 0, 1 and 2 have a partner.
    m->m_nConnectInterval = 2;
    for (int i = 0; i < 5; ++i)
        AddLocus(*m, 20.0 + 30 * i, 50.5, 10.0);
    const CRecordingSurface dc = Paint(*m);

    const auto lines = dc.Of(Op::LineTo);
    ASSERT_EQ(lines.size(), 3u); // none from the last two loci
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].x1, 20 + 30 * i);
        EXPECT_EQ(lines[i].x2, 20 + 30 * (i + 2));
        EXPECT_EQ(lines[i].y1, 50);
        EXPECT_EQ(lines[i].y2, 50);
    }
    // The first locus' line is drawn before the change to the blue pen, the second one after it.
    EXPECT_EQ(lines[0].pen, RES.m_penBlack1);
    EXPECT_EQ(lines[1].pen, RES.m_penBlue2);
    // The loci have radius 10, but with connecting lines on the circles are held to 3, which makes
    // each box 6 wide.
    for (const auto& e : dc.Of(Op::Ellipse))
        EXPECT_EQ(e.x2 - e.x1, 6) << "drawn with radius 3";

    // The line to a later locus comes before that locus' circle.
    int firstLine = -1, secondEllipse = -1, ellipses = 0;
    // Finds the first line and the second circle in the call list. The && makes sure that ellipses
    // is raised only for Ellipse calls.
    for (int k = 0; k < static_cast<int>(dc.calls.size()); ++k) {
        if (dc.calls[k].op == Op::LineTo && firstLine < 0)
            firstLine = k;
        if (dc.calls[k].op == Op::Ellipse && ++ellipses == 2)
            secondEllipse = k;
    }
    EXPECT_LT(firstLine, secondEllipse);
}

TEST(PatternPlot, BondsJoinEachLaterCircleToItsConstrainingLocus)
{
    auto m = BareModel();
    m->m_bShowBonds = true;
    AddLocus(*m, 100.0, 100.0, 5.0, 99); // the first locus' bond field is never read
    AddLocus(*m, 112.0, 100.0, 7.0, 0);
    AddLocus(*m, 100.9, 121.9, 6.0, 1);
    const CRecordingSurface dc = Paint(*m);
    // Each bond runs from the later locus to the one named by its last AddLocus argument, 1 -> 0
    // and then 2 -> 1, so three loci give two lines.
    const auto lines = dc.Of(Op::LineTo);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ((Rect{lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2}), (Rect{112, 100, 100, 100}));
    EXPECT_EQ((Rect{lines[1].x1, lines[1].y1, lines[1].x2, lines[1].y2}), (Rect{100, 121, 112, 100}));
    for (const auto& l : lines)
        EXPECT_EQ(l.pen, RES.m_penRed2);
}

TEST(PatternPlot, NumbersAreCentredOnTheirLocusAndStartAtOne)
{
    auto m = BareModel();
    m->m_bNumberLoci = true;
    AddLocus(*m, 50.6, 40.9, 5.0);
    // Locus 9 stands at x = 60 + 180 = 240 and carries the number 10.
    for (int i = 1; i < 10; ++i)
        AddLocus(*m, 60.0 + 20 * i, 40.0, 5.0);
    const CRecordingSurface dc = Paint(*m);
    const auto* one = dc.FindText("1");
    ASSERT_NE(one, nullptr);
    // Width 7, height 12: corner at (trunc(50.6 - 3), trunc(40.9 - 6)).
    EXPECT_EQ(one->x1, 47);
    EXPECT_EQ(one->y1, 34);
    const auto* ten = dc.FindText("10");
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(ten->x1, 240 - 7);
    // This relies on FindText comparing whole texts, since "10" contains a 0 as well.
    EXPECT_EQ(dc.FindText("0"), nullptr);
}

namespace {

// The view laid out for the window, then for a printed square of 10 inches
// at 300 dots per inch on pages of 2400 x 3150 pixels (two across, one
// down), with every element shown: marks with bonds and numbers, the slider
// strip, the density graph and the fraction panel with its selector.
std::unique_ptr<CTestView> PrintedView(CFractionControl& control)
{
    auto m = std::make_unique<CTestView>();
    // The screen layout comes first because the selector is fitted to it.
    const ViewLayout layout = m->ApplyLayout(627, 479);
    m->m_nSliderRange = layout.sliderRange;
    m->m_bNumberLoci = true;
    m->m_bShowFractionControl = true;
    control.FitToView(layout, false);
    // The print sizes are set before the pages are counted from them, and the loci are computed
    // last, in printing mode. The square is 10 * 300 = 3000 pixels a side: wider than a page of
    // 2400 but not taller than 3150, hence two pages.
    m->m_nPrintInches = 10;
    m->m_nPrinterDpi = 300;
    m->m_nPageWidth = 2400;
    m->m_nPageHeight = 3150;
    m->CountPages();
    m->EnterPrintingMode();
    m->ComputeLoci();
    return m;
}

// Whether the text of `call` lies wholly on a page of `width` x `height`.
bool TextOnPage(const CRecordingSurface& dc, const CRecordingSurface::Call& call, int width, int height)
{
    // Uses the character size the surface itself holds. A text that ends exactly at the border
    // still counts as on the page, as x1 + textWidth is the first column past it.
    const int textWidth = dc.charWidth * static_cast<int>(call.text.size());
    return call.x1 >= 0 && call.y1 >= 0 && call.x1 + textWidth <= width && call.y1 + dc.charHeight <= height;
}

} // namespace

// A printed page is the square drawn moved by the page's offset: every call,
// of every element, is the square's with the offset taken off its
// coordinates, and nothing else differs.
TEST(PatternPlot, PrintedPageIsTheWholeSquareMovedByThePageOffset)
{
    CFractionControl control;
    auto m = PrintedView(control);
    ASSERT_EQ(m->m_nPageCount, 2);
    ASSERT_GT(m->m_nLoci, 50);
    // Offset 0, 0 records the square itself, the reference for the offsets below.
    m->m_nPageOffsetX = m->m_nPageOffsetY = 0;
    const CRecordingSurface square = Paint(*m, &control);
    // The graph and the selector must be in the recording, or the comparison would not cover them.
    ASSERT_NE(square.FindText("Density of space"), nullptr);
    ASSERT_NE(square.FindText("1 / 1   =   1.000"), nullptr);

    struct Offset
    {
        int x, y;
    };
    // 2400, 0 is the second page. The others show that the vertical offset works too, and 1, 2
    // that an offset need not be a multiple of the page size.
    for (const Offset o : {Offset{2400, 0}, Offset{0, 3150}, Offset{2400, 3150}, Offset{1, 2}}) {
        m->m_nPageOffsetX = o.x;
        m->m_nPageOffsetY = o.y;
        const CRecordingSurface page = Paint(*m, &control);
        const std::string name = std::to_string(o.x) + "," + std::to_string(o.y);
        // Both recordings are indexed by k, so their lengths must agree first.
        ASSERT_EQ(page.calls.size(), square.calls.size()) << name;
        for (size_t k = 0; k < page.calls.size(); ++k) {
            const auto& a = square.calls[k];
            const auto& b = page.calls[k];
            // Selections have no position, so they must be equal without any shift.
            const bool positioned = a.op != Op::SelectPen && a.op != Op::SelectBrush && a.op != Op::SelectFont;
            const int dx = positioned ? o.x : 0;
            const int dy = positioned ? o.y : 0;
            EXPECT_EQ(b.op, a.op) << name << " call " << k;
            EXPECT_EQ((Rect{b.x1, b.y1, b.x2, b.y2}), (Rect{a.x1 - dx, a.y1 - dy, a.x2 - dx, a.y2 - dy}))
                << name << " call " << k << " " << a.text;
            EXPECT_TRUE(b.pen == a.pen && b.brush == a.brush && b.color == a.color && b.text == a.text &&
                        b.fontHeight == a.fontHeight)
                << name << " call " << k;
        }
    }

    // On screen the page offsets of the last print are ignored.
    m->LeavePrintingMode();
    m->ComputeLoci();
    // The offsets still hold 1, 2 from the last round above, so this picture is painted with
    // values that should have no effect.
    const CRecordingSurface screen = Paint(*m, &control);
    m->m_nPageOffsetX = m->m_nPageOffsetY = 0;
    const CRecordingSurface unshifted = Paint(*m, &control);
    ASSERT_EQ(screen.calls.size(), unshifted.calls.size());
    for (size_t k = 0; k < screen.calls.size(); ++k)
        EXPECT_EQ((Rect{screen.calls[k].x1, screen.calls[k].y1, screen.calls[k].x2, screen.calls[k].y2}),
                  (Rect{unshifted.calls[k].x1, unshifted.calls[k].y1, unshifted.calls[k].x2, unshifted.calls[k].y2}))
            << k;
}

// The two pages of a 10-inch square share its texts: each text that fits on
// a page lies wholly on exactly one of them, the strip's right end (its
// units and high bounds) and the density graph's right axis value on the
// second page.
TEST(PatternPlot, EachTextOfThePrintedSquareIsOnExactlyOnePage)
{
    CFractionControl control;
    auto m = PrintedView(control);
    std::vector<CRecordingSurface> pages;
    // Pages are numbered from 1. Each recording holds the calls of the whole square, so the k-th
    // text is the same one on both pages, only placed differently.
    for (int p = 1; p <= m->m_nPageCount; ++p) {
        m->SetPageOffsets(p);
        pages.push_back(Paint(*m, &control));
    }
    ASSERT_EQ(pages.size(), 2u);

    const auto texts = pages[0].Of(Op::TextOut);
    ASSERT_GT(texts.size(), 20u);
    int straddling = 0;
    for (size_t k = 0; k < texts.size(); ++k) {
        const int x = texts[k].x1; // where the text stands in the square
        const int width = pages[0].charWidth * static_cast<int>(texts[k].text.size());
        // A text across the border is wholly on neither page. One of 23 characters, 161 pixels
        // wide, crosses it when it starts between 2240 and 2399.
        if (x < 2400 && x + width > 2400) {
            ++straddling;
            continue;
        }
        // Adding up the results counts the pages: 0 would mean a lost text, 2 a doubled one.
        int shown = 0;
        for (const CRecordingSurface& page : pages)
            shown += TextOnPage(page, page.Of(Op::TextOut)[k], 2400, 3150);
        EXPECT_EQ(shown, 1) << texts[k].text << " at " << x;
    }
    // Only a few texts may escape the check this way, or it would prove little.
    EXPECT_LT(straddling, 3);

    // The units and both high bounds ("1.00" is the density graph's top
    // value too, on the first page).
    struct RightEnd
    {
        const char* text;
        int count;
    };
    for (const RightEnd r :
         {RightEnd{"fraction of full circle", 1}, RightEnd{"geometric ratio", 1}, RightEnd{"1.00", 2}}) {
        int onSecond = 0;
        for (const auto& call : pages[1].Of(Op::TextOut))
            onSecond += call.text == r.text && TextOnPage(pages[1], call, 2400, 3150);
        EXPECT_EQ(onSecond, r.count) << r.text;
    }
    // The density graph labels the right end of its x axis first, four
    // texts before its title.
    const auto second = pages[1].Of(Op::TextOut);
    // The axis label is found by its place before the title, as its own text depends on the
    // computed pattern.
    size_t title = 0;
    while (title < second.size() && second[title].text != "Density of space")
        ++title;
    // title is unsigned, so title - 4 would wrap round for a smaller value; the second condition
    // catches a title that was not found.
    ASSERT_TRUE(title >= 4 && title < second.size());
    const auto& axisEnd = second[title - 4];
    EXPECT_TRUE(TextOnPage(pages[1], axisEnd, 2400, 3150)) << axisEnd.text << " at " << axisEnd.x1;
    EXPECT_FALSE(TextOnPage(pages[0], pages[0].Of(Op::TextOut)[title - 4], 2400, 3150));
}

TEST(PatternPlot, EmptyTableDrawsNoMarksButEverythingElse)
{
    auto m = std::make_unique<CTestView>();
    // Laid out but not computed, so the table holds no loci.
    m->ApplyLayout(627, 479);
    ASSERT_EQ(m->m_nLoci, 0);
    const CRecordingSurface dc = Paint(*m);
    EXPECT_TRUE(dc.Of(Op::Ellipse).empty());
    EXPECT_NE(dc.FindText("Density of space"), nullptr);
    EXPECT_NE(dc.FindText("Locus angular separation:"), nullptr);
    // Resampling still fills its 200 samples for an empty pattern and leaves 0 as the largest
    // density.
    EXPECT_EQ(m->m_nDensityCount, 200);
    EXPECT_EQ(m->m_dMaxDensity, 0.0);
}

// What a fresh model shows once laid out and computed, as the window first
// paints it: the slider strip with the default ranges, a geometric pattern
// with its bonds, the density graph; no numbers, lines or radius graph.
TEST(PatternPlot, FirstPatternShowsBondsSlidersAndTheDensityGraphOnly)
{
    auto m = std::make_unique<CTestView>();
    // The layout returns the slider range, and the test stores it in the model before the loci are
    // computed.
    m->m_nSliderRange = m->ApplyLayout(627, 479).sliderRange;
    m->ComputeLoci();
    ASSERT_GT(m->m_nLoci, 2);
    const CRecordingSurface dc = Paint(*m);

    int bonds = 0;
    // The red pen marks the bonds; the graph's axes and curve are drawn with other pens.
    for (const auto& line : dc.Of(Op::LineTo))
        bonds += line.pen == RES.m_penRed2;
    EXPECT_GT(bonds, 0);

    for (const char* shown :
         {"Locus angular separation:", "geometric ratio", "0.00", "1.00", "0.10", "0.000", "0.100", "Density of space"})
        EXPECT_NE(dc.FindText(shown), nullptr) << shown;
    EXPECT_NE(dc.FindText("Sequence interval between locus whose circle radius is constrained and the constraining "
                          "locus circle = " +
                          std::to_string(m->SequenceInterval())),
              nullptr);
    for (const char* hidden :
         {"Point connection interval:", "Sequence of circle radii corresponding to locus sequence", "1", "2"})
        EXPECT_EQ(dc.FindText(hidden), nullptr) << hidden;
}

TEST(PatternPlot, DensityIsResampledUnlessDrawnAsComputed)
{
    auto m = std::make_unique<CTestView>();
    m->ApplyLayout(627, 479);
    m->ComputeLoci();
    // The count is changed after the loci are computed, and the next painting picks it up.
    m->m_nDensitySamples = 50;
    Paint(*m);
    EXPECT_EQ(m->m_nDensityCount, 50);
    // The samples reach out to the last locus, so the radius of the 50th is that locus' distance.
    EXPECT_NEAR(m->m_density[49].radius, m->m_loci[m->m_nLoci - 1].distance, 1e-9);

    m->m_nDensitySamples = 70;
    // AsComputed leaves the table alone: 70 samples are asked for, but the 50 of the previous
    // painting remain.
    Paint(*m, nullptr, DensityTable::AsComputed);
    EXPECT_EQ(m->m_nDensityCount, 50);
}

TEST(PatternPlot, GraphAxesTakeThePenLeftByThePattern)
{
    auto m = BareModel(800, 400);
    m->m_bShowDensityGraph = true;
    // Radius 0.5 gives a single pixel, which needs no pen, so the black one from the start is
    // still selected when the axes are drawn.
    AddLocus(*m, 10.0, 10.0, 0.5);
    const CRecordingSurface noCircle = Paint(*m);
    EXPECT_EQ(noCircle.Of(Op::LineTo)[0].pen, RES.m_penBlack1);

    AddLocus(*m, 50.0, 50.0, 4.0);
    const CRecordingSurface withCircle = Paint(*m);
    // One real circle is enough to leave the blue pen selected.
    EXPECT_EQ(withCircle.Of(Op::LineTo)[0].pen, RES.m_penBlue2);
}

// Texts of the slider strip for a 627-pixel client: labels, units, range
// bounds, current separations and the sequence interval line.
TEST(PatternPlot, SliderStripTextsStandWhereTheControlsLeaveRoom)
{
    auto m = std::make_unique<CTestView>();
    // The density graph is off because its own axis labels read 0.00 and 1.00 too and would upset
    // the lookups and the count below.
    m->m_bShowDensityGraph = false;
    m->ApplyLayout(627, 479);
    m->m_nSliderRange = 269;
    m->m_nAngleSliderPos = 134;
    m->ComputeLoci();
    const CRecordingSurface dc = Paint(*m);

    const auto frames = dc.Of(Op::FrameRect);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ((Rect{frames[0].x1, frames[0].y1, frames[0].x2, frames[0].y2}), (Rect{0, 0, 627, 135}));
    EXPECT_EQ(frames[0].brush, RES.m_brushBlue);

    // The angle is shown as a fraction of a full turn with three decimals. It is formatted here
    // from the model, not written out, because it follows from the slider position.
    char angle[32];
    std::snprintf(angle, sizeof angle, "%4.3lf", m->m_dAngleStep / m->m_dTwoPi);
    char interval[200];
    std::snprintf(interval, sizeof interval,
                  "Sequence interval between locus whose circle radius is constrained and the constraining locus "
                  "circle = %d",
                  m->SequenceInterval());
    struct Expected
    {
        std::string text;
        int x, y;
    };
    const Expected expected[] = {
        {"Locus angular separation:", 16, 25},
        {"Locus radial separation:", 23, 72},
        {"fraction of full circle", 517, 25},
        {"geometric ratio", 517, 72},
        {"0.00", 237, 50},
        {"1.00", 487, 50},
        {"0.10", 237, 97},
        {angle, 347, 55},
        {"0.100", 347, 102},
        {interval, 15, 120},
    };
    const auto texts = dc.Of(Op::TextOut);
    // Ten expected texts plus a second "1.00": both upper bounds read the same and FindText
    // returns a single match, so the one at y = 97 is checked by index.
    ASSERT_EQ(texts.size(), 11u);
    EXPECT_EQ(texts[6].text, "0.10");
    EXPECT_EQ(texts[7].text, "1.00");
    EXPECT_EQ(texts[7].x1, 487);
    EXPECT_EQ(texts[7].y1, 97);
    for (const Expected& e : expected) {
        const auto* t = dc.FindText(e.text);
        ASSERT_NE(t, nullptr) << e.text;
        EXPECT_EQ(t->x1, e.x) << e.text;
        EXPECT_EQ(t->y1, e.y) << e.text;
    }
    EXPECT_EQ(dc.FindText("Point connection interval:"), nullptr);
}

TEST(PatternPlot, ConnectingLinesSwapTheIntervalLineForTheIntervalLabel)
{
    auto m = std::make_unique<CTestView>();
    m->m_bShowDensityGraph = false;
    // With arithmetic radii the radial slider's unit reads "pixels" in place of "geometric ratio".
    m->m_bArithmeticRadius = true;
    m->m_bConnectLoci = true;
    m->ApplyLayout(627, 479);
    m->ComputeLoci();
    const CRecordingSurface dc = Paint(*m);
    const auto* label = dc.FindText("Point connection interval:");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x1, 15);
    EXPECT_EQ(label->y1, 111);
    EXPECT_NE(dc.FindText("pixels"), nullptr);
    // The line ends in a number, so its absence is checked by its opening words.
    for (const auto& t : dc.Of(Op::TextOut))
        EXPECT_EQ(t.text.find("Sequence interval"), std::string::npos);
}

TEST(PatternPlot, SequenceIntervalLineReadsTheMiddleLocus)
{
    // With nine loci the middle one is 9 / 2 = 4, bound to locus 1, and the line reads 4 - 1 = 3.
    // With a single locus the middle is locus 0, whose bond does not count, so it reads 0 and not
    // 0 - 5 = -5.
    for (const int loci : {9, 1}) {
        auto m = BareModel(627, 479);
        m->m_bShowSliders = true;
        for (int i = 0; i < loci; ++i)
            AddLocus(*m, 10.0 * i, 10.0, 0.0, 0);
        m->m_loci[4].constrainedBy = 1;
        m->m_loci[0].constrainedBy = 5;
        const CRecordingSurface dc = Paint(*m);
        const std::string expected = std::string(
                                         "Sequence interval between locus whose circle radius is constrained "
                                         "and the constraining locus circle = ") +
                                     (loci == 9 ? "3" : "0");
        EXPECT_NE(dc.FindText(expected), nullptr) << loci;
    }
}

TEST(PatternPlot, HiddenStripDrawsNoneOfItsTexts)
{
    auto m = BareModel(627, 479);
    m->m_bConnectLoci = false;
    AddLocus(*m, 100.0, 100.0, 4.0);
    const CRecordingSurface dc = Paint(*m);
    EXPECT_TRUE(dc.Of(Op::TextOut).empty());
    EXPECT_TRUE(dc.Of(Op::FrameRect).empty());
}

TEST(PatternPlot, FractionPanelIsWhiteWithTwoBlueEdgesAndTheSelector)
{
    auto m = BareModel(627, 479);
    m->m_bShowFractionControl = true;
    m->m_rcFractionPanel = Rect{418, 135, 627, 329};
    CFractionControl control;
    int width = 0, height = 0;
    // 209 by 194 is the size of the panel set above, 627 - 418 by 329 - 135; the selector is then
    // placed 3 pixels inside its top left corner.
    ASSERT_TRUE(control.Layout(209, 194, 4, 2, false, width, height));
    control.SetPosition(421, 138);
    const CRecordingSurface dc = Paint(*m, &control);

    const auto fills = dc.Of(Op::FillRect);
    ASSERT_GE(fills.size(), 3u);
    // fills[0] clears the client area, so the panel is the second fill.
    EXPECT_EQ((Rect{fills[1].x1, fills[1].y1, fills[1].x2, fills[1].y2}), (Rect{418, 135, 627, 329}));
    const auto lines = dc.Of(Op::LineTo);
    // Only the left and right edges are drawn as lines, and the selector adds none of its own.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ((Rect{lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2}), (Rect{418, 135, 418, 329}));
    EXPECT_EQ((Rect{lines[1].x1, lines[1].y1, lines[1].x2, lines[1].y2}), (Rect{627, 135, 627, 329}));
    EXPECT_EQ(lines[0].pen, RES.m_penBlue2);
    EXPECT_NE(dc.FindText("1 / 1   =   1.000"), nullptr);
}
