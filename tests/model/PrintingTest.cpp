/*
 * Checks how a printed square, inches times dots per inch on a side, is cut into pages, and how
 * the view switches to that square and back. CountPages returns the page total and also stores it
 * with the across and down counts. SetPageOffsets then turns a page number, starting at 1, into
 * the offsets of that page's piece.
 */
#include "TestView.h"

#include <gtest/gtest.h>

#include <memory>

struct PageCase
{
    int inches, dpi, pageWidth, pageHeight;
    int across, down, count;
};

class PageCount : public testing::TestWithParam<PageCase>
{};

TEST_P(PageCount, CutsTheSquareIntoWholePages)
{
    const PageCase c = GetParam();
    auto m = std::make_unique<CTestView>();
    m->m_nPrintInches = c.inches;
    m->m_nPrinterDpi = c.dpi;
    m->m_nPageWidth = c.pageWidth;
    m->m_nPageHeight = c.pageHeight;
    EXPECT_EQ(m->CountPages(), c.count);
    EXPECT_EQ(m->m_nPagesAcross, c.across);
    EXPECT_EQ(m->m_nPagesDown, c.down);
    EXPECT_EQ(m->m_nPageCount, c.count);
}

// A part page counts as a whole one: 10 x 300 = 3000 dots need two pages of 2400 across. An exact
// fit adds none: 30000 / 2500 = 12 and 30000 / 3000 = 10.
INSTANTIATE_TEST_SUITE_P(Cases, PageCount,
                         testing::Values(PageCase{7, 300, 2400, 3150, 1, 1, 1}, PageCase{10, 300, 2400, 3150, 2, 1, 2},
                                         // The provisional printer of the Print dialog's page range.
                                         PageCase{7, 300, 2500, 3000, 1, 1, 1}, PageCase{10, 300, 2500, 3000, 2, 1, 2},
                                         PageCase{100, 300, 2500, 3000, 12, 10, 120},
                                         PageCase{8, 300, 2400, 2400, 1, 1, 1}, PageCase{1, 72, 500, 700, 1, 1, 1}));

TEST(Printing, PagesAreNumberedRowByRow)
{
    auto m = std::make_unique<CTestView>();
    m->m_nPrintInches = 10;
    m->m_nPrinterDpi = 300;
    m->m_nPageWidth = 2400;
    m->m_nPageHeight = 2000;
    ASSERT_EQ(m->CountPages(), 4);
    // A square of 3000 dots takes two pages each way, so page 3 starts the second row at y = 2000.
    const int expected[4][2] = {{0, 0}, {2400, 0}, {0, 2000}, {2400, 2000}};
    for (int p = 1; p <= 4; ++p) {
        m->SetPageOffsets(p);
        EXPECT_EQ(m->m_nPageOffsetX, expected[p - 1][0]) << p;
        EXPECT_EQ(m->m_nPageOffsetY, expected[p - 1][1]) << p;
    }
}

TEST(Printing, PrintingModeWorksOnThePrintedSquareAndRestoresTheScreen)
{
    auto m = std::make_unique<CTestView>();
    m->m_bShowFractionControl = true;
    m->ApplyLayout(627, 479);
    m->ComputeLoci();
    const double screenCx = m->PatternCentreX();
    const int screenLoci = m->m_nLoci;

    m->m_nPrintInches = 7;
    m->m_nPrinterDpi = 300;
    m->EnterPrintingMode();
    EXPECT_EQ(m->m_rcClient, (Rect{0, 0, 2100, 2100}));
    m->ComputeLoci();
    EXPECT_EQ(m->PatternCentreY(), 1050.0);
    EXPECT_EQ(m->PatternCentreX(), screenCx); // still half the panel's left edge
    EXPECT_EQ(m->m_nLoci, screenLoci); // the extent is the screen's

    m->LeavePrintingMode();
    m->ComputeLoci();
    EXPECT_FALSE(m->m_bPrinting);
    EXPECT_EQ(m->m_rcClient, (Rect{0, 0, 627, 479}));
    // The slider strip's 135 rows plus half of the pattern area's 194.
    EXPECT_EQ(m->PatternCentreY(), 232.0);
}
