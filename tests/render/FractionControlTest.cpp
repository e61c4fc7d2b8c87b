#include "render/FractionControl.h"

#include "model/ViewLayout.h"

#include "RecordingSurface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Op = CRecordingSurface::Op;

constexpr Color WHITE{255, 255, 255};
constexpr Color ROW_COLORS[6] = {
    {188, 22, 18}, {235, 139, 55}, {227, 202, 66}, {26, 153, 15}, {16, 24, 184}, {180, 20, 172},
};

// 1 followed by the first 1332 primes, by a sieve rather than by trial
// division, so the control's list is checked against another method.
std::vector<int> ReferencePrimeList()
{
    constexpr int LIMIT = 20000;
    std::vector<bool> composite(LIMIT + 1, false);
    std::vector<int> list{1};
    for (int n = 2; n <= LIMIT && list.size() < CFractionControl::PRIME_LIST_SIZE; ++n) {
        if (composite[n])
            continue;
        list.push_back(n);
        for (int m = 2 * n; m <= LIMIT; m += n)
            composite[m] = true;
    }
    return list;
}

const std::vector<int>& Primes()
{
    static const std::vector<int> primes = ReferencePrimeList();
    return primes;
}

// Denominator of row i as the rows are meant to run: halves, thirds,
// quarters, ... or halves, thirds, fifths, sevenths, ...
int RowDenominator(int row, bool primeRows)
{
    return primeRows ? Primes()[row + 1] : row + 2;
}

// The view's default window with the panel shown (627 x 479 client): the
// panel is a third of the width, 209, the pattern 194 high, and the control
// sits at (421, 138).
constexpr int PANEL_WIDTH = 209;
constexpr int PANEL_HEIGHT = 194;
constexpr int PANEL_LEFT = 421;
constexpr int PANEL_TOP = 138;

std::unique_ptr<CFractionControl> MakeControl(int width, int height, bool primeRows, int rowHeight = 4, int gap = 2,
                                              int left = PANEL_LEFT, int top = PANEL_TOP)
{
    auto c = std::make_unique<CFractionControl>();
    int totalWidth = 0, totalHeight = 0;
    EXPECT_TRUE(c->Layout(width, height, rowHeight, gap, primeRows, totalWidth, totalHeight));
    c->SetPosition(left, top);
    return c;
}

struct Point
{
    int x, y;
};

// The middle of cell `cell` (0-based) of row `row` with `d` cells, from the
// control's own layout.
Point CellMiddle(const CFractionControl& c, int row, int cell, int d)
{
    const double w = static_cast<double>(c.m_nTotalWidth - 2 * c.m_nMargin) / d;
    return Point{c.m_nLeft + c.m_nMargin + static_cast<int>((cell + 0.5) * w),
                 c.m_nTop + c.m_nMargin + row * (c.m_nRowHeight + c.m_nGap) + c.m_nRowHeight / 2};
}

// ---------------------------------------------------------------------------
// Construction

TEST(FractionControl, StartsWithTheInitialValuesAndNoBrushes)
{
    auto c = std::make_unique<CFractionControl>();
    EXPECT_EQ(c->m_nAvailWidth, 300);
    EXPECT_EQ(c->m_nAvailHeight, 50);
    EXPECT_EQ(c->m_nRowHeight, 4);
    EXPECT_EQ(c->m_nGap, 2);
    EXPECT_EQ(c->m_nRows, 11);
    EXPECT_EQ(c->m_nTotalWidth, 200);
    EXPECT_EQ(c->m_nTotalHeight, 100);
    EXPECT_EQ(c->m_nLeft, 100);
    EXPECT_EQ(c->m_nTop, 100);
    EXPECT_FALSE(c->m_bLaidOut);
    EXPECT_EQ(c->m_nNumerator, 1);
    EXPECT_EQ(c->m_nDenominator, 1);
    EXPECT_EQ(c->m_nLastNumerator, -1);
    EXPECT_EQ(c->m_nLastDenominator, -1);
    EXPECT_EQ(c->SelectedFraction(), 1.0);
    // Brushes are made by Layout, not by the constructor.
    EXPECT_NE(c->m_brushBackground.color, WHITE);
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(c->m_brushRow[i].color, ROW_COLORS[i]) << i;
}

// ---------------------------------------------------------------------------
// Layout

struct LayoutCase
{
    const char* name;
    int width, height, rowHeight, gap;
    bool primeRows;
    int rows, totalWidth, totalHeight;
    int usedRowHeight, separatorWidth;
};

class FractionLayout : public testing::TestWithParam<LayoutCase>
{};

TEST_P(FractionLayout, FitsRowsToHeightThenWidth)
{
    const LayoutCase p = GetParam();
    auto c = std::make_unique<CFractionControl>();
    int totalWidth = -7, totalHeight = -7;
    ASSERT_TRUE(c->Layout(p.width, p.height, p.rowHeight, p.gap, p.primeRows, totalWidth, totalHeight));

    EXPECT_EQ(c->m_nRows, p.rows);
    EXPECT_EQ(c->m_nTotalWidth, p.totalWidth);
    EXPECT_EQ(c->m_nTotalHeight, p.totalHeight);
    EXPECT_EQ(totalWidth, p.totalWidth);
    EXPECT_EQ(totalHeight, p.totalHeight);

    EXPECT_EQ(c->m_nAvailWidth, p.width);
    EXPECT_EQ(c->m_nAvailHeight, p.height);
    EXPECT_EQ(c->m_nGap, p.gap);
    EXPECT_EQ(c->m_nMargin, p.gap);
    EXPECT_EQ(c->m_nRowHeight, p.usedRowHeight);
    EXPECT_EQ(c->m_nSeparatorWidth, p.separatorWidth);
    EXPECT_EQ(c->m_bPrimeRows, p.primeRows);
    EXPECT_TRUE(c->m_bLaidOut);
    // Laid out at the initial position (100, 100).
    EXPECT_EQ(c->m_rcBounds, (Rect{100, 100, 100 + p.totalWidth, 100 + p.totalHeight}));

    // The height is that of the rows plus one row height and two gaps for
    // the text: (R + 1) row heights and (R + 2) gaps, whatever cut the rows.
    EXPECT_EQ(p.totalHeight, (p.rows + 1) * p.usedRowHeight + (p.rows + 2) * p.gap);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FractionLayout,
    testing::Values(
        // 65 rows by height; 56 cells of 6 pixels fit in 340, 57 do not.
        LayoutCase{"Width340Height400", 340, 400, 4, 2, false, 55, 336, 338, 4, 2},
        // Denominators 2 .. 53; 59 x 6 = 354 would not fit.
        LayoutCase{"Width340Height400Primes", 340, 400, 4, 2, true, 16, 318, 104, 4, 2},
        // 67 rows by height, cut to 54 by the width.
        LayoutCase{"Width333Height415", 333, 415, 4, 2, false, 54, 330, 332, 4, 2},
        LayoutCase{"Width333Height415Primes", 333, 415, 4, 2, true, 16, 318, 104, 4, 2},
        LayoutCase{"Width335CutsOneMoreRow", 335, 400, 4, 2, false, 54, 330, 332, 4, 2},
        // 6R + 8 must stay below the height.
        LayoutCase{"Height14NoRows", 300, 14, 4, 2, false, 0, 300, 8, 4, 2},
        LayoutCase{"Height15OneRow", 300, 15, 4, 2, false, 1, 300, 14, 4, 2},
        LayoutCase{"Height20OneRow", 300, 20, 4, 2, false, 1, 300, 14, 4, 2},
        LayoutCase{"Height21TwoRows", 300, 21, 4, 2, false, 2, 300, 20, 4, 2},
        LayoutCase{"NegativeHeightNoRows", 300, -265, 4, 2, false, 0, 300, 8, 4, 2},
        // The default panel: 30 rows, and the width does not cut (31 x 6 <= 209).
        LayoutCase{"DefaultPanel", 209, 194, 4, 2, false, 30, 209, 188, 4, 2},
        // Primes up to 31 fit in 209 (186), 37 does not (222).
        LayoutCase{"DefaultPanelPrimes", 209, 194, 4, 2, true, 11, 186, 74, 4, 2},
        // The row of halves needs two cells of 6 pixels.
        LayoutCase{"Width12OneRow", 12, 400, 4, 2, false, 1, 12, 14, 4, 2},
        // Too narrow for even the halves: no rows, and the control keeps the
        // width it was offered with the height of no rows.
        LayoutCase{"Width11NoRows", 11, 400, 4, 2, false, 0, 11, 8, 4, 2},
        LayoutCase{"Width0NoRows", 0, 400, 4, 2, true, 0, 0, 8, 4, 2},
        // A row is never thinner than the gap; bars are at most 3 wide.
        LayoutCase{"RowHeightRaisedToGap", 300, 50, 1, 2, false, 10, 300, 46, 2, 2},
        // Pitch 7, T = 7R + 10: 12 rows by height; 9 x 11 = 99 fits 100, 9 x 12 does not.
        // Rows of 5 with gaps of 5: T = 10R + 15.
        LayoutCase{"Gap3", 100, 100, 4, 3, false, 10, 99, 80, 4, 3},
        LayoutCase{"Gap5BarsOf3", 300, 100, 4, 5, false, 8, 300, 95, 5, 3},
        // With prime rows the list ends at entry 1333 (10973): the rows stop
        // at the 1332nd, whose denominator is the last prime, and since
        // 6 x 10973 = 65838 fits, the width stays.
        LayoutCase{"PrimeRowsStopAtTheEndOfTheList", 100000, 100000, 4, 2, true, 1332, 100000, 8000, 4, 2},
        // One pixel less and the last prime no longer fits.
        LayoutCase{"PrimeRowsListEndCutByWidth", 65837, 100000, 4, 2, true, 1331, 65742, 7994, 4, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FractionControl, LayoutNarrowsToThreeBarsPerCellOfTheLastRow)
{
    // Independently of the table: whenever the width cuts rows, the control
    // is exactly 3 bar widths per cell of the last row, the next row would
    // not fit, and the rows never exceed what the height allows.
    for (const bool primeRows : {false, true}) {
        for (int width = 12; width <= 400; width += 7) {
            auto c = std::make_unique<CFractionControl>();
            int w = 0, h = 0;
            c->Layout(width, 415, 4, 2, primeRows, w, h);
            ASSERT_GT(c->m_nRows, 0) << width;
            ASSERT_LE(c->m_nRows, 67) << width;
            const int last = RowDenominator(c->m_nRows - 1, primeRows);
            const int next = RowDenominator(c->m_nRows, primeRows);
            EXPECT_LE(6 * last, width) << width << " primes " << primeRows;
            if (c->m_nRows < 67) {
                EXPECT_GT(6 * next, width) << width << " primes " << primeRows;
                EXPECT_EQ(w, 6 * last) << width << " primes " << primeRows;
            } else {
                EXPECT_EQ(w, width) << width << " primes " << primeRows;
            }
        }
    }
}

TEST(FractionControl, LayoutCreatesTheBrushes)
{
    auto c = MakeControl(PANEL_WIDTH, PANEL_HEIGHT, false);
    EXPECT_EQ(c->m_brushBackground.color, WHITE);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(c->m_brushRow[i].color, ROW_COLORS[i]) << i;
}

TEST(FractionControl, LayoutBuildsThePrimeListOnlyForPrimeRows)
{
    auto plain = MakeControl(PANEL_WIDTH, PANEL_HEIGHT, false);
    EXPECT_EQ(plain->m_nPrimeCount, 0);
    EXPECT_EQ(plain->PrimeAt(1), -1);

    auto prime = MakeControl(PANEL_WIDTH, PANEL_HEIGHT, true);
    EXPECT_EQ(prime->m_nPrimeCount, CFractionControl::PRIME_LIST_SIZE);
}

TEST(FractionControl, SetPositionMovesTheBoundsAndKeepsTheSize)
{
    auto c = std::make_unique<CFractionControl>();
    c->SetPosition(5, 7); // before Layout: the initial 200 x 100
    EXPECT_EQ(c->m_rcBounds, (Rect{5, 7, 205, 107}));

    int w = 0, h = 0;
    c->Layout(340, 400, 4, 2, false, w, h);
    EXPECT_EQ(c->m_rcBounds, (Rect{5, 7, 341, 345}));
    c->SetPosition(PANEL_LEFT, PANEL_TOP);
    EXPECT_EQ(c->m_nLeft, PANEL_LEFT);
    EXPECT_EQ(c->m_nTop, PANEL_TOP);
    EXPECT_EQ(c->m_rcBounds, (Rect{421, 138, 757, 476}));
    EXPECT_EQ(c->m_nTotalWidth, 336);
    EXPECT_EQ(c->m_nTotalHeight, 338);
    EXPECT_EQ(c->m_nRows, 55);
}

// ---------------------------------------------------------------------------
// Prime list

// The view and the still pictures lay the selector out alike: in the panel
// beside a pattern area as high as the panel, rows 4 pixels high and 2
// apart, at the layout's selector corner.
TEST(FractionControl, FitToViewFillsThePanelOfTheLayout)
{
    struct FitCase
    {
        int panelWidth;
        int patternHeight;
        int left;
        int top;
        bool primeRows;
    };
    for (const FitCase f : {FitCase{PANEL_WIDTH, PANEL_HEIGHT, PANEL_LEFT, PANEL_TOP, false},
                            FitCase{PANEL_WIDTH, PANEL_HEIGHT, PANEL_LEFT, PANEL_TOP, true},
                            FitCase{640, 1019, 1283, 0, false}, FitCase{1, 1, 3, 3, true}}) {
        ViewLayout layout;
        layout.panelWidth = f.panelWidth;
        layout.patternHeight = f.patternHeight;
        layout.selectorLeft = f.left;
        layout.selectorTop = f.top;
        CFractionControl fitted;
        fitted.FitToView(layout, f.primeRows);
        const auto expected = MakeControl(f.panelWidth, f.patternHeight, f.primeRows, 4, 2, f.left, f.top);

        EXPECT_TRUE(fitted.m_bLaidOut) << f.panelWidth;
        EXPECT_EQ(fitted.m_bPrimeRows, f.primeRows);
        EXPECT_EQ(fitted.m_nRowHeight, 4);
        EXPECT_EQ(fitted.m_nGap, 2);
        EXPECT_EQ(fitted.m_nAvailWidth, f.panelWidth);
        EXPECT_EQ(fitted.m_nAvailHeight, f.patternHeight);
        EXPECT_EQ(fitted.m_nRows, expected->m_nRows) << f.panelWidth;
        EXPECT_EQ(fitted.m_nTotalWidth, expected->m_nTotalWidth) << f.panelWidth;
        EXPECT_EQ(fitted.m_nTotalHeight, expected->m_nTotalHeight) << f.panelWidth;
        EXPECT_EQ(fitted.m_nLeft, f.left);
        EXPECT_EQ(fitted.m_nTop, f.top);
        EXPECT_EQ(fitted.m_rcBounds, expected->m_rcBounds) << f.panelWidth;
    }
}

TEST(FractionControl, PrimeListIsOneThenThePrimesInOrder)
{
    auto c = std::make_unique<CFractionControl>();
    c->BuildPrimeList();
    ASSERT_EQ(c->m_nPrimeCount, CFractionControl::PRIME_LIST_SIZE);
    const std::vector<int>& expected = Primes();
    ASSERT_EQ(expected.size(), static_cast<size_t>(CFractionControl::PRIME_LIST_SIZE));
    for (int i = 0; i < CFractionControl::PRIME_LIST_SIZE; ++i)
        ASSERT_EQ(c->m_anPrimes[i], expected[i]) << "entry " << i;
}

struct PrimeAtCase
{
    int k, value;
};

class FractionPrimeAt : public testing::TestWithParam<PrimeAtCase>
{};

TEST_P(FractionPrimeAt, IsOneBasedAndMinusOneOutsideTheList)
{
    auto c = std::make_unique<CFractionControl>();
    c->BuildPrimeList();
    EXPECT_EQ(c->PrimeAt(GetParam().k), GetParam().value) << "k = " << GetParam().k;
}

INSTANTIATE_TEST_SUITE_P(Cases, FractionPrimeAt,
                         testing::Values(PrimeAtCase{1, 1}, PrimeAtCase{2, 2}, PrimeAtCase{3, 3}, PrimeAtCase{4, 5},
                                         PrimeAtCase{5, 7}, PrimeAtCase{17, 53}, PrimeAtCase{1332, 10957},
                                         PrimeAtCase{1333, 10973}, PrimeAtCase{1334, -1}, PrimeAtCase{100000, -1},
                                         PrimeAtCase{0, -1}, PrimeAtCase{-3, -1}));

struct IsPrimeCase
{
    int n;
    bool prime;
};

class FractionIsPrime : public testing::TestWithParam<IsPrimeCase>
{};

// IsPrime asks whether any listed prime divides n. With the full list that
// makes composites and the listed primes themselves false, and primes past
// the list true.
TEST_P(FractionIsPrime, DividesByEveryListedPrime)
{
    auto c = std::make_unique<CFractionControl>();
    c->BuildPrimeList();
    EXPECT_EQ(c->IsPrime(GetParam().n), GetParam().prime) << GetParam().n;
}

INSTANTIATE_TEST_SUITE_P(Cases, FractionIsPrime,
                         testing::Values(IsPrimeCase{4, false}, IsPrimeCase{119, false}, // 7 x 17
                                         IsPrimeCase{10975, false}, // 5 x 5 x 439
                                         IsPrimeCase{2 * 10973, false}, IsPrimeCase{2, false}, IsPrimeCase{53, false},
                                         IsPrimeCase{10973, false}, IsPrimeCase{10979, true}, IsPrimeCase{10987, true},
                                         IsPrimeCase{1, true}));

TEST(FractionControl, IsPrimeTriesOnlyWhatIsListedSoFar)
{
    // The list in the making: with 1, 2, 3 listed, 25 has no listed divisor
    // yet, while 27 does. This is what lets BuildPrimeList grow the list.
    auto c = std::make_unique<CFractionControl>();
    c->m_anPrimes[0] = 1;
    c->m_anPrimes[1] = 2;
    c->m_anPrimes[2] = 3;
    c->m_nPrimeCount = 3;
    EXPECT_TRUE(c->IsPrime(25));
    EXPECT_FALSE(c->IsPrime(27));
    EXPECT_FALSE(c->IsPrime(14));
}

// ---------------------------------------------------------------------------
// Hit test

TEST(FractionControl, ClickOnTheThirdCellOfTheFifthsPicksThreeFifths)
{
    auto c = MakeControl(PANEL_WIDTH, PANEL_HEIGHT, false);
    // Row 3 (fifths) spans y 158..161; its cells are (209 - 4) / 5 = 41 wide
    // from x 423, so the third runs from 505 to 546.
    EXPECT_TRUE(c->HitTest(525, 160));
    EXPECT_EQ(c->m_nNumerator, 3);
    EXPECT_EQ(c->m_nDenominator, 5);
    EXPECT_EQ(c->m_nLastNumerator, 3);
    EXPECT_EQ(c->m_nLastDenominator, 5);
    EXPECT_EQ(c->SelectedFraction(), 0.6);
}

struct PickCase
{
    const char* name;
    bool primeRows;
    int row, cell; // 0-based
    int n, d; // expected pick
};

class FractionPick : public testing::TestWithParam<PickCase>
{};

TEST_P(FractionPick, MiddleOfACellPicksItsFraction)
{
    const PickCase p = GetParam();
    auto c = MakeControl(PANEL_WIDTH, PANEL_HEIGHT, p.primeRows);
    ASSERT_GT(c->m_nRows, p.row);
    const Point pt = CellMiddle(*c, p.row, p.cell, p.d);
    EXPECT_TRUE(c->HitTest(pt.x, pt.y)) << pt.x << ", " << pt.y;
    EXPECT_EQ(c->m_nNumerator, p.n);
    EXPECT_EQ(c->m_nDenominator, p.d);
    EXPECT_DOUBLE_EQ(c->SelectedFraction(), static_cast<double>(p.n) / p.d);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FractionPick,
    testing::Values(PickCase{"FirstHalf", false, 0, 0, 1, 2}, PickCase{"SecondHalf", false, 0, 1, 2, 2},
                    PickCase{"ThreeFifths", false, 3, 2, 3, 5}, PickCase{"FiveTwelfths", false, 10, 4, 5, 12},
                    PickCase{"LastRowFirstCell", false, 29, 0, 1, 31},
                    PickCase{"LastRowLastCell", false, 29, 30, 31, 31},
                    PickCase{"PrimeFourthRowIsSevenths", true, 3, 5, 6, 7},
                    PickCase{"PrimeElevenths", true, 4, 0, 1, 11}, PickCase{"PrimeLastRow", true, 10, 16, 17, 31}),
    [](const auto& info) { return std::string(info.param.name); });

struct MarginCase
{
    bool primeRows;
    int row, d;
};

class FractionRightMargin : public testing::TestWithParam<MarginCase>
{};

TEST_P(FractionRightMargin, PicksTheFullCircle)
{
    const MarginCase p = GetParam();
    auto c = MakeControl(PANEL_WIDTH, PANEL_HEIGHT, p.primeRows);
    const int y = CellMiddle(*c, p.row, 0, p.d).y;
    // Right of the last bar, in the margin, up to one pixel past the bounds.
    bool first = true;
    for (const int x : {c->m_rcBounds.right - 2, c->m_rcBounds.right - 1, c->m_rcBounds.right}) {
        // The first is a change; the others are the same pick again.
        EXPECT_EQ(c->HitTest(x, y), first) << x;
        first = false;
        EXPECT_EQ(c->m_nNumerator, p.d) << x;
        EXPECT_EQ(c->m_nDenominator, p.d) << x;
        EXPECT_EQ(c->SelectedFraction(), 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FractionRightMargin,
                         testing::Values(MarginCase{false, 0, 2}, MarginCase{false, 3, 5}, MarginCase{false, 29, 31},
                                         MarginCase{true, 3, 7}, MarginCase{true, 10, 31}));

struct EdgeCase
{
    const char* name;
    int dx, dy; // from the control's top-left corner
    bool hit;
    int n, d;
};

class FractionHitEdges : public testing::TestWithParam<EdgeCase>
{};

// The default panel: 30 rows of pitch 6 from y = top + 2, 209 wide, 188 high.
TEST_P(FractionHitEdges, CatchAreasEndWhereTheyShould)
{
    const EdgeCase p = GetParam();
    auto c = MakeControl(PANEL_WIDTH, PANEL_HEIGHT, false);
    EXPECT_EQ(c->HitTest(PANEL_LEFT + p.dx, PANEL_TOP + p.dy), p.hit);
    // A miss leaves the pick alone.
    EXPECT_EQ(c->m_nNumerator, p.n);
    EXPECT_EQ(c->m_nDenominator, p.d);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FractionHitEdges,
    testing::Values(EdgeCase{"TopEdgeAboveTheFirstGapLine", 100, 0, false, 1, 1},
                    EdgeCase{"GapLineAboveTheFirstRow", 100, 1, true, 1, 2}, EdgeCase{"LeftEdge", 0, 3, false, 1, 1},
                    EdgeCase{"LeftMarginNextToTheFirstCell", 1, 3, true, 1, 2},
                    EdgeCase{"OnePixelPastTheRightEdge", 209, 3, true, 2, 2},
                    EdgeCase{"TwoPixelsPastTheRightEdge", 210, 3, false, 1, 1},
                    // Row 0 band covers 2..5; 6 goes to row 0, 7 to row 1.
                    EdgeCase{"FirstGapLineBelowRow0", 100, 6, true, 1, 2},
                    EdgeCase{"SecondGapLineBelowRow0", 100, 7, true, 2, 3},
                    // The last row (29, of 31sts) covers 176..179; 180 still belongs to it.
                    EdgeCase{"GapLineBelowTheLastRow", 100, 180, true, 15, 31},
                    EdgeCase{"BelowTheLastRow", 100, 181, false, 1, 1}, EdgeCase{"TextLine", 104, 188, false, 1, 1},
                    EdgeCase{"BelowTheText", 104, 200, false, 1, 1}, EdgeCase{"AboveTheControl", 100, -5, false, 1, 1},
                    EdgeCase{"LeftOfTheControl", -5, 20, false, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FractionControl, SamePickTwiceReportsNoChangeTheSecondTime)
{
    auto c = MakeControl(PANEL_WIDTH, PANEL_HEIGHT, false);
    const Point threeFifths = CellMiddle(*c, 3, 2, 5);
    const Point twoFifths = CellMiddle(*c, 3, 1, 5);

    EXPECT_TRUE(c->HitTest(threeFifths.x, threeFifths.y));
    // Another point of the same cell is the same pick.
    EXPECT_FALSE(c->HitTest(threeFifths.x + 3, threeFifths.y + 1));
    EXPECT_EQ(c->m_nNumerator, 3);
    EXPECT_EQ(c->m_nDenominator, 5);

    // A miss does not forget the last pick.
    EXPECT_FALSE(c->HitTest(0, 0));
    EXPECT_FALSE(c->HitTest(threeFifths.x, threeFifths.y));

    EXPECT_TRUE(c->HitTest(twoFifths.x, twoFifths.y));
    EXPECT_EQ(c->m_nNumerator, 2);
    EXPECT_TRUE(c->HitTest(threeFifths.x, threeFifths.y));
    EXPECT_EQ(c->m_nNumerator, 3);

    // Same numerator, other denominator: a change (3/5 then 3/7).
    const Point threeSevenths = CellMiddle(*c, 5, 2, 7);
    EXPECT_TRUE(c->HitTest(threeSevenths.x, threeSevenths.y));
    EXPECT_EQ(c->m_nNumerator, 3);
    EXPECT_EQ(c->m_nDenominator, 7);
}

TEST(FractionControl, NewControlCountsItsFirstPickAsAChange)
{
    // The last pick of a fresh control is (-1, -1), so even the pick that an
    // earlier control reported last is a change for the new one.
    auto first = MakeControl(PANEL_WIDTH, PANEL_HEIGHT, false);
    const Point pt = CellMiddle(*first, 3, 2, 5);
    ASSERT_TRUE(first->HitTest(pt.x, pt.y));
    auto second = MakeControl(PANEL_WIDTH, PANEL_HEIGHT, false);
    EXPECT_EQ(second->m_nNumerator, 1);
    EXPECT_EQ(second->m_nDenominator, 1);
    EXPECT_TRUE(second->HitTest(pt.x, pt.y));
}

TEST(FractionControl, HitTestBeforeLayoutIsFalse)
{
    auto c = std::make_unique<CFractionControl>();
    // Within the initial 200 x 100 at (100, 100), where a laid-out control
    // would have rows.
    for (const Point pt : {Point{150, 110}, Point{103, 103}, Point{299, 150}})
        EXPECT_FALSE(c->HitTest(pt.x, pt.y)) << pt.x << ", " << pt.y;
    EXPECT_EQ(c->m_nNumerator, 1);
    EXPECT_EQ(c->m_nDenominator, 1);
    EXPECT_EQ(c->m_nLastNumerator, -1);
    EXPECT_EQ(c->m_nLastDenominator, -1);
}

TEST(FractionControl, NoRowsNoHits)
{
    for (const auto& size : {std::pair{PANEL_WIDTH, 14}, std::pair{11, PANEL_HEIGHT}}) {
        auto c = MakeControl(size.first, size.second, false);
        ASSERT_EQ(c->m_nRows, 0);
        for (int dy = -1; dy <= c->m_nTotalHeight + 1; ++dy)
            for (int dx = -1; dx <= c->m_nTotalWidth + 1; ++dx)
                ASSERT_FALSE(c->HitTest(PANEL_LEFT + dx, PANEL_TOP + dy)) << dx << ", " << dy;
        EXPECT_EQ(c->m_nNumerator, 1);
        EXPECT_EQ(c->m_nDenominator, 1);
    }
}

TEST(FractionControl, LastPrimeRowPicksTheLastListedPrime)
{
    auto c = MakeControl(100000, 100000, true, 4, 2, 0, 0);
    ASSERT_EQ(c->m_nRows, 1332);
    const int y = CellMiddle(*c, 1331, 0, 10973).y;
    EXPECT_TRUE(c->HitTest(c->m_rcBounds.right - 1, y));
    EXPECT_EQ(c->m_nDenominator, 10973);
    EXPECT_EQ(c->m_nNumerator, 10973);
    EXPECT_TRUE(c->HitTest(c->m_nLeft + c->m_nMargin, y));
    EXPECT_EQ(c->m_nNumerator, 1);
    EXPECT_EQ(c->m_nDenominator, 10973);
}

// Rows are public; should a caller ever claim more prime rows than the list
// holds, those rows are neither drawn nor hit, and nothing divides by the -1
// that stands for a missing prime.
TEST(FractionControl, RowsPastThePrimeListAreNeitherHitNorDrawn)
{
    auto c = MakeControl(PANEL_WIDTH, PANEL_HEIGHT, true);
    ASSERT_EQ(c->m_nRows, 11);
    c->m_nPrimeCount = 6; // 1, 2, 3, 5, 7, 11: rows 0..4 have denominators

    const Point lastNamed = CellMiddle(*c, 4, 0, 11);
    EXPECT_TRUE(c->HitTest(lastNamed.x, lastNamed.y));
    EXPECT_EQ(c->m_nDenominator, 11);
    const Point unnamed = CellMiddle(*c, 5, 0, 13);
    EXPECT_FALSE(c->HitTest(unnamed.x, unnamed.y));
    EXPECT_EQ(c->m_nNumerator, 1);
    EXPECT_EQ(c->m_nDenominator, 11);

    CRecordingSurface dc;
    EXPECT_EQ(c->Draw(&dc), 1);
    // Background, 5 bands with 2 + 3 + 5 + 7 + 11 bars, the right strip.
    EXPECT_EQ(dc.Of(Op::FillRect).size(), 1u + 5u + 28u + 1u);
    ASSERT_EQ(dc.Of(Op::TextOut).size(), 1u);
}

// Sizes the view never passes, but which must neither hang the layout nor
// reach a division by zero.
TEST(FractionControl, RowsWithoutPitchAreNotLaidOut)
{
    auto c = std::make_unique<CFractionControl>();
    int w = 0, h = 0;
    ASSERT_TRUE(c->Layout(300, 100, 0, 0, false, w, h)); // would never fill the height
    EXPECT_EQ(c->m_nRows, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(w, 300);
    EXPECT_FALSE(c->HitTest(c->m_nLeft + 5, c->m_nTop));
}

TEST(FractionControl, RowsNarrowerThanTheirMarginsPickNothing)
{
    // Gap 10: bars of 3, so the halves need 18 pixels, but the margins take
    // 20 and leave the cells no width.
    auto c = MakeControl(18, 100, false, 4, 10);
    ASSERT_EQ(c->m_nRows, 1);
    ASSERT_EQ(c->m_nTotalWidth, 18);
    for (int dy = 0; dy < c->m_nTotalHeight; ++dy)
        for (int dx = 0; dx < c->m_nTotalWidth + 4; ++dx)
            ASSERT_FALSE(c->HitTest(PANEL_LEFT + dx, PANEL_TOP + dy)) << dx << ", " << dy;
    EXPECT_EQ(c->m_nNumerator, 1);
    EXPECT_EQ(c->m_nDenominator, 1);
    CRecordingSurface dc;
    EXPECT_EQ(c->Draw(&dc), 1);
}

// ---------------------------------------------------------------------------
// Drawing

TEST(FractionControl, DrawWithoutSurfaceOrBeforeLayoutPaintsNothing)
{
    auto c = std::make_unique<CFractionControl>();
    CRecordingSurface dc;
    EXPECT_EQ(c->Draw(nullptr), -1);
    EXPECT_EQ(c->Draw(&dc), -2);
    EXPECT_TRUE(dc.calls.empty());

    auto laidOut = MakeControl(PANEL_WIDTH, PANEL_HEIGHT, false);
    EXPECT_EQ(laidOut->Draw(nullptr), -1);
    EXPECT_EQ(laidOut->Draw(&dc), 1);
    EXPECT_FALSE(dc.calls.empty());
}

struct DrawCase
{
    const char* name;
    int width, height, rowHeight, gap;
    bool primeRows;
};

class FractionDraw : public testing::TestWithParam<DrawCase>
{};

// Every fill, in order: the background, then per row its band and its d
// bars, then the right strip; the bar positions recomputed here from the
// cell width and the running sum of the cell edges.
TEST_P(FractionDraw, PaintsBackgroundBandsBarsAndStripInOrder)
{
    const DrawCase p = GetParam();
    auto c = MakeControl(p.width, p.height, p.primeRows, p.rowHeight, p.gap);
    ASSERT_GT(c->m_nRows, 0);
    CRecordingSurface dc;
    ASSERT_EQ(c->Draw(&dc), 1);
    const auto fills = dc.Of(Op::FillRect);

    const Rect& bounds = c->m_rcBounds;
    const int margin = c->m_nMargin;
    const int b = c->m_nSeparatorWidth;
    const int rh = c->m_nRowHeight;
    const int xL = bounds.left + margin;
    const int xR = bounds.right - margin;

    size_t k = 0;
    ASSERT_GT(fills.size(), k);
    EXPECT_EQ((Rect{fills[k].x1, fills[k].y1, fills[k].x2, fills[k].y2}), bounds);
    EXPECT_EQ(fills[k].brush.color, WHITE);
    ++k;

    for (int i = 0; i < c->m_nRows; ++i) {
        const int y = bounds.top + margin + i * (rh + c->m_nGap);
        ASSERT_GT(fills.size(), k);
        EXPECT_EQ((Rect{fills[k].x1, fills[k].y1, fills[k].x2, fills[k].y2}), (Rect{xL, y, xR, y + rh})) << "row " << i;
        EXPECT_EQ(fills[k].brush.color, ROW_COLORS[i % 6]) << "row " << i;
        ++k;

        const int d = RowDenominator(i, p.primeRows);
        const double w = static_cast<double>(c->m_nTotalWidth - 2 * margin) / d;
        double cellStart = xL;
        for (int j = 0; j < d; ++j) {
            const int left = static_cast<int>(cellStart) + static_cast<int>(w) - b;
            const int right = left + b + (j == d - 1 ? 1 : 0);
            ASSERT_GT(fills.size(), k);
            EXPECT_EQ((Rect{fills[k].x1, fills[k].y1, fills[k].x2, fills[k].y2}), (Rect{left, y, right, y + rh}))
                << "row " << i << " cell " << j;
            EXPECT_EQ(fills[k].brush.color, WHITE);
            // Each bar lies within the row, except that the widened last one
            // may reach one pixel into the margin; the last one also meets
            // the right strip, so no coloured sliver is left at the row's end.
            EXPECT_GE(left, xL) << "row " << i << " cell " << j;
            if (j < d - 1) {
                EXPECT_LE(right, xR) << "row " << i << " cell " << j;
            } else {
                EXPECT_LE(right, xR + 1) << "row " << i;
                EXPECT_GE(right, xR - b - margin + 1) << "row " << i;
            }
            ++k;
            cellStart += w;
        }
    }

    ASSERT_EQ(fills.size(), k + 1);
    EXPECT_EQ((Rect{fills[k].x1, fills[k].y1, fills[k].x2, fills[k].y2}),
              (Rect{xR - b - margin + 1, bounds.top, xR, bounds.bottom}));
    EXPECT_EQ(fills[k].brush.color, WHITE);
}

INSTANTIATE_TEST_SUITE_P(Cases, FractionDraw,
                         testing::Values(DrawCase{"DefaultPanel", PANEL_WIDTH, PANEL_HEIGHT, 4, 2, false},
                                         DrawCase{"DefaultPanelPrimes", PANEL_WIDTH, PANEL_HEIGHT, 4, 2, true},
                                         DrawCase{"Narrowed", 333, 415, 4, 2, false},
                                         DrawCase{"Gap3", 100, 100, 4, 3, false},
                                         DrawCase{"OneRow", 300, 15, 4, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

Rect RectOf(const CRecordingSurface::Call& call)
{
    return Rect{call.x1, call.y1, call.x2, call.y2};
}

TEST(FractionControl, DrawsTheHalvesAndThirdsToThePixel)
{
    auto c = MakeControl(PANEL_WIDTH, PANEL_HEIGHT, false);
    CRecordingSurface dc;
    ASSERT_EQ(c->Draw(&dc), 1);
    const auto fills = dc.Of(Op::FillRect);
    ASSERT_GE(fills.size(), 9u);

    EXPECT_EQ(RectOf(fills[0]), (Rect{421, 138, 630, 326}));
    // Rows run from x 423 to 628; cells of the halves are 102.5 wide.
    EXPECT_EQ(RectOf(fills[1]), (Rect{423, 140, 628, 144}));
    EXPECT_EQ(fills[1].brush.color, (Color{188, 22, 18}));
    EXPECT_EQ(RectOf(fills[2]), (Rect{523, 140, 525, 144})); // 423 + 102 - 2
    EXPECT_EQ(RectOf(fills[3]), (Rect{625, 140, 628, 144})); // 525 + 102 - 2, one wider
    // Thirds, 68.33 wide: cells start at 423, 491.33, 559.67.
    EXPECT_EQ(RectOf(fills[4]), (Rect{423, 146, 628, 150}));
    EXPECT_EQ(fills[4].brush.color, (Color{235, 139, 55}));
    EXPECT_EQ(RectOf(fills[5]), (Rect{489, 146, 491, 150}));
    EXPECT_EQ(RectOf(fills[6]), (Rect{557, 146, 559, 150}));
    EXPECT_EQ(RectOf(fills[7]), (Rect{625, 146, 628, 150}));
    // The strip evening out the right ends.
    EXPECT_EQ(RectOf(fills.back()), (Rect{625, 138, 628, 326}));
}

TEST(FractionControl, RowColoursRepeatEverySixRows)
{
    auto c = MakeControl(PANEL_WIDTH, PANEL_HEIGHT, false);
    CRecordingSurface dc;
    c->Draw(&dc);
    // Bands are the fills that span the whole row width.
    std::vector<Color> bands;
    for (const auto& f : dc.Of(Op::FillRect))
        if (f.x1 == PANEL_LEFT + 2 && f.x2 == PANEL_LEFT + PANEL_WIDTH - 2)
            bands.push_back(f.brush.color);
    ASSERT_EQ(bands.size(), 30u);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(bands[i], ROW_COLORS[i % 6]) << "row " << i;
}

struct TextCase
{
    const char* name;
    bool primeRows;
    int pickRow, pickCell; // -1: no pick
    const char* text;
    int x, y;
};

class FractionText : public testing::TestWithParam<TextCase>
{};

// Centred under the control: left + trunc(width / 2) - trunc(7 x length / 2),
// with the recording surface's 7-pixel characters; the halves are truncated
// each on its own. The top is the control's bottom edge.
TEST_P(FractionText, ShowsThePickCentredUnderTheControl)
{
    const TextCase p = GetParam();
    auto c = MakeControl(PANEL_WIDTH, PANEL_HEIGHT, p.primeRows);
    if (p.pickRow >= 0) {
        const Point pt = CellMiddle(*c, p.pickRow, p.pickCell, RowDenominator(p.pickRow, p.primeRows));
        ASSERT_TRUE(c->HitTest(pt.x, pt.y));
    }
    CRecordingSurface dc;
    ASSERT_EQ(c->Draw(&dc), 1);

    const auto texts = dc.Of(Op::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, p.text);
    EXPECT_EQ(texts[0].x1, p.x);
    EXPECT_EQ(texts[0].y1, p.y);
    // The text is written last, over nothing the control paints afterwards.
    EXPECT_EQ(dc.calls.back().op, Op::TextOut);
    // Drawn in the font the caller selected.
    EXPECT_TRUE(dc.Of(Op::SelectFont).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FractionText,
                         // 209 wide and 188 high, or 186 wide and 74 high with prime rows.
                         testing::Values(TextCase{"Initial", false, -1, 0, "1 / 1   =   1.000", 466, 326},
                                         TextCase{"ThreeFifths", false, 3, 2, "3 / 5   =   0.600", 466, 326},
                                         TextCase{"OneThird", false, 1, 0, "1 / 3   =   0.333", 466, 326},
                                         TextCase{"TwoThirdsRoundsUp", false, 1, 1, "2 / 3   =   0.667", 466, 326},
                                         TextCase{"TwoDigits", false, 29, 30, "31 / 31   =   1.000", 459, 326},
                                         TextCase{"MixedDigits", false, 10, 4, "5 / 12   =   0.417", 462, 326},
                                         TextCase{"EvenWidthInitial", true, -1, 0, "1 / 1   =   1.000", 455, 212},
                                         TextCase{"EvenWidthTwoSevenths", true, 3, 1, "2 / 7   =   0.286", 455, 212},
                                         TextCase{"EvenWidthEvenText", true, 4, 1, "2 / 11   =   0.182", 451, 212}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FractionControl, WithoutRowsDrawsOnlyBackgroundStripAndText)
{
    auto c = MakeControl(PANEL_WIDTH, 14, false);
    ASSERT_EQ(c->m_nRows, 0);
    CRecordingSurface dc;
    ASSERT_EQ(c->Draw(&dc), 1);
    const auto fills = dc.Of(Op::FillRect);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(RectOf(fills[0]), (Rect{421, 138, 630, 146}));
    EXPECT_EQ(RectOf(fills[1]), (Rect{625, 138, 628, 146}));
    const auto* text = dc.FindText("1 / 1   =   1.000");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->x1, 466);
    EXPECT_EQ(text->y1, 146);
}

TEST(FractionControl, PrimeRowsDrawSeventhsInTheFourthRow)
{
    auto c = MakeControl(PANEL_WIDTH, PANEL_HEIGHT, true);
    CRecordingSurface dc;
    ASSERT_EQ(c->Draw(&dc), 1);
    // Count the bars after each band: the fills between two bands.
    std::vector<int> barsPerRow;
    for (const auto& f : dc.Of(Op::FillRect)) {
        if (f.brush.color != WHITE)
            barsPerRow.push_back(0);
        else if (!barsPerRow.empty())
            ++barsPerRow.back();
    }
    ASSERT_EQ(barsPerRow.size(), 11u);
    // The last count includes the right strip.
    barsPerRow.back() -= 1;
    EXPECT_EQ(barsPerRow, (std::vector<int>{2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31}));
}

} // namespace
