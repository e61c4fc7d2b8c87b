#include "render/EllipseSpans.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Box
{
    std::int64_t left, top, right, bottom;
};

std::string Describe(const Box& b)
{
    return "box (" + std::to_string(b.left) + ", " + std::to_string(b.top) + ", " + std::to_string(b.right) + ", " +
           std::to_string(b.bottom) + ")";
}

// The definition, in exact integers: the pixel's centre lies in the ellipse
// inscribed in the box.
bool Inside(const Box& b, std::int64_t x, std::int64_t y)
{
    using Wide = __int128;
    const Wide w = b.right - b.left;
    const Wide h = b.bottom - b.top;
    if (w == 0 || h <= 0 || y < b.top || y >= b.bottom)
        return false;
    const Wide u = 2 * Wide(x) - (b.left + b.right - 1);
    const Wide v = 2 * Wide(y) - (b.top + b.bottom - 1);
    return u * u * h * h + v * v * w * w <= w * w * h * h;
}

// Every row from two above the box to two below: the run is exactly the
// pixels the definition covers, which always form one run.
void ExpectRowsMatchDefinition(const Box& b)
{
    const CEllipseRows rows(b.left, b.top, b.right, b.bottom);
    const std::int64_t x0 = std::min(b.left, b.right) - 2;
    const std::int64_t x1 = std::max(b.left, b.right) + 2;
    for (std::int64_t y = std::min(b.top, b.bottom) - 2; y < std::max(b.top, b.bottom) + 2; ++y) {
        std::int64_t first = 1;
        std::int64_t last = 0;
        bool any = false;
        for (std::int64_t x = x0; x < x1; ++x) {
            if (!Inside(b, x, y))
                continue;
            if (!any)
                first = x;
            ASSERT_TRUE(!any || x == last + 1) << Describe(b) << " row " << y << " is not one run";
            last = x;
            any = true;
        }
        const PixelRun run = rows.Row(y);
        ASSERT_EQ(run.Empty(), !any) << Describe(b) << " row " << y;
        if (any) {
            ASSERT_EQ(run.first, first) << Describe(b) << " row " << y;
            ASSERT_EQ(run.last, last) << Describe(b) << " row " << y;
        }
    }
}

TEST(EllipseRows, CoverExactlyThePixelsWhoseCentresLieInside)
{
    const std::int64_t big = CEllipseRows::kMaxTabledSize;
    const Box boxes[] = {
        {0, 0, 1, 1}, // one pixel
        {5, 5, 6, 7}, // one column, two rows
        {5, 5, 7, 6}, // one row, two columns
        {0, 0, 2, 2}, // even
        {0, 0, 3, 3}, // odd
        {3, 4, 7, 8}, // even, off the origin
        {-9, -7, -4, -4}, // negative coordinates, 5 x 3
        {10, 20, 16, 27}, // even by odd
        {0, 0, 17, 17}, // odd circle
        {0, 0, 20, 10}, // flat
        {-50, -3, 150, 5}, // very flat
        {0, 0, 3, 40}, // very tall
        {7, 11, 107, 111}, // a large circle
        {0, 0, 5, big}, // the largest height kept in a table
        {0, 0, 5, big + 1}, // solved row by row
        {0, 0, big + 1, 3}, // wider than any table
        {1000, 2000, 1000 + 2 * big, 2000 + 2 * big}, // large, solved; exact in a double still
    };
    for (const Box& b : boxes)
        ExpectRowsMatchDefinition(b);
}

TEST(EllipseRows, BoxWithoutAreaCoversNothing)
{
    const Box boxes[] = {
        {0, 0, 0, 0}, {4, 4, 4, 9}, {4, 4, 9, 4}, {0, 9, 5, 3}, // inverted height
    };
    for (const Box& b : boxes) {
        const CEllipseRows rows(b.left, b.top, b.right, b.bottom);
        for (std::int64_t y = -2; y < 12; ++y)
            EXPECT_TRUE(rows.Row(y).Empty()) << Describe(b) << " row " << y;
    }
}

// The painting shrinks a box by a pixel on every side for a wide outline's
// fill; a box one pixel wide then has its sides swapped, which describes the
// same ellipse.
TEST(EllipseRows, SwappedSidesDescribeTheSameEllipse)
{
    const Box boxes[] = {{6, 0, 5, 5}, {9, 2, 1, 12}, {20, -4, 3, 30}};
    for (const Box& swapped : boxes) {
        const CEllipseRows a(swapped.left, swapped.top, swapped.right, swapped.bottom);
        const CEllipseRows b(swapped.right, swapped.top, swapped.left, swapped.bottom);
        for (std::int64_t y = swapped.top - 1; y <= swapped.bottom; ++y) {
            EXPECT_EQ(a.Row(y).Empty(), b.Row(y).Empty()) << Describe(swapped) << " row " << y;
            if (!a.Row(y).Empty()) {
                EXPECT_EQ(a.Row(y).first, b.Row(y).first) << Describe(swapped) << " row " << y;
                EXPECT_EQ(a.Row(y).last, b.Row(y).last) << Describe(swapped) << " row " << y;
            }
        }
    }
}

// Boxes of one size are the same shape wherever they lie, including the
// ones answered from the table another box filled.
TEST(EllipseRows, SameSizeIsTheSameShapeAnywhere)
{
    const CEllipseRows origin(0, 0, 23, 15);
    const std::int64_t far = std::int64_t(1) << 28;
    for (const auto& [dx, dy] :
         std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 0}, {1, 1}, {-300, 41}, {far, -far}}) {
        const CEllipseRows moved(dx, dy, dx + 23, dy + 15);
        for (std::int64_t y = -1; y <= 15; ++y) {
            const PixelRun a = origin.Row(y);
            const PixelRun b = moved.Row(dy + y);
            ASSERT_EQ(a.Empty(), b.Empty()) << "row " << y;
            if (!a.Empty()) {
                EXPECT_EQ(a.first + dx, b.first) << "row " << y;
                EXPECT_EQ(a.last + dx, b.last) << "row " << y;
            }
        }
    }
}

// Paints the runs a rasteriser reports into a grid of the device's size:
// 'o' outline, 'f' fill, '.' untouched. A pixel reported twice is a fault.
struct Grid
{
    std::int64_t width;
    std::int64_t height;
    std::vector<char> cells;
    int rowsVisited = 0;
    std::int64_t lastRow = INT64_MIN;

    Grid(std::int64_t w, std::int64_t h) : width(w), height(h), cells(std::size_t(w * h), '.') {}

    char& At(std::int64_t x, std::int64_t y) { return cells[std::size_t(y * width + x)]; }

    auto Sink()
    {
        return [this](std::int64_t y, std::int64_t first, std::int64_t last, EllipsePart part) {
            ASSERT_TRUE(y >= 0 && y < height) << "row " << y;
            ASSERT_TRUE(first >= 0 && first <= last && last < width) << "run " << first << ".." << last;
            ASSERT_GE(y, lastRow) << "rows out of order";
            if (y != lastRow)
                ++rowsVisited;
            lastRow = y;
            for (std::int64_t x = first; x <= last; ++x) {
                ASSERT_EQ(At(x, y), '.') << "pixel (" << x << ", " << y << ") reported twice";
                At(x, y) = part == EllipsePart::Outline ? 'o' : 'f';
            }
        };
    }
};

constexpr std::int64_t kDeviceWidth = 48;
constexpr std::int64_t kDeviceHeight = 40;

const Box kRasterBoxes[] = {
    {10, 10, 11, 11}, {10, 10, 12, 12}, {10, 10, 13, 13},  {5, 5, 25, 15},
    {8, 3, 11, 30},   {2, 2, 40, 36},   {-10, -6, 14, 12}, // crosses the top-left corner
    {30, 20, 70, 60}, // crosses the bottom-right corner
    {-5, 10, 60, 12}, // wider than the device, flat
};

TEST(EllipseRasterising, ThinOutlineIsThePartWithASideNeighbourOutside)
{
    for (const Box& b : kRasterBoxes) {
        Grid grid(kDeviceWidth, kDeviceHeight);
        RasteriseThinEllipse(b.left, b.top, b.right, b.bottom, kDeviceWidth, kDeviceHeight, grid.Sink());
        for (std::int64_t y = 0; y < kDeviceHeight; ++y) {
            for (std::int64_t x = 0; x < kDeviceWidth; ++x) {
                char expected = '.';
                if (Inside(b, x, y)) {
                    const bool rim =
                        !Inside(b, x - 1, y) || !Inside(b, x + 1, y) || !Inside(b, x, y - 1) || !Inside(b, x, y + 1);
                    expected = rim ? 'o' : 'f';
                }
                ASSERT_EQ(grid.At(x, y), expected) << Describe(b) << " at (" << x << ", " << y << ")";
            }
        }
    }
}

TEST(EllipseRasterising, WideOutlineStraddlesTheBoxEdge)
{
    for (const Box& b : kRasterBoxes) {
        const Box outer{b.left - 1, b.top - 1, b.right + 1, b.bottom + 1};
        const Box inner{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1};
        Grid grid(kDeviceWidth, kDeviceHeight);
        RasteriseWideEllipse(b.left, b.top, b.right, b.bottom, kDeviceWidth, kDeviceHeight, grid.Sink());
        for (std::int64_t y = 0; y < kDeviceHeight; ++y) {
            for (std::int64_t x = 0; x < kDeviceWidth; ++x) {
                const char expected = Inside(inner, x, y) ? 'f' : Inside(outer, x, y) ? 'o' : '.';
                ASSERT_EQ(grid.At(x, y), expected) << Describe(b) << " at (" << x << ", " << y << ")";
            }
        }
    }
}

// A box far larger than the device (a locus far out with a huge circle)
// costs the device's rows only, and covers the device where it holds it.
TEST(EllipseRasterising, HugeBoxVisitsOnlyTheDeviceRows)
{
    const std::int64_t half = std::int64_t(1) << 29;
    for (const bool wide : {false, true}) {
        Grid grid(kDeviceWidth, kDeviceHeight);
        if (wide)
            RasteriseWideEllipse(-half, -half, half, half, kDeviceWidth, kDeviceHeight, grid.Sink());
        else
            RasteriseThinEllipse(-half, -half, half, half, kDeviceWidth, kDeviceHeight, grid.Sink());
        EXPECT_EQ(grid.rowsVisited, kDeviceHeight);
        EXPECT_EQ(std::string(grid.cells.begin(), grid.cells.end()), std::string(grid.cells.size(), 'f'));

        // Centred far to the left: its right end reaches column 19 (20 with
        // the wide outline) in the device's rows.
        Grid corner(kDeviceWidth, kDeviceHeight);
        if (wide)
            RasteriseWideEllipse(-4 * half, -half, 20, half, kDeviceWidth, kDeviceHeight, corner.Sink());
        else
            RasteriseThinEllipse(-4 * half, -half, 20, half, kDeviceWidth, kDeviceHeight, corner.Sink());
        EXPECT_EQ(corner.rowsVisited, kDeviceHeight);
        EXPECT_EQ(corner.At(0, 0), 'f');
        EXPECT_NE(corner.At(19, 0), '.');
        EXPECT_EQ(corner.At(21, 0), '.');
    }
}

TEST(EllipseRasterising, BoxOffTheDeviceReportsNothing)
{
    const Box boxes[] = {{-30, 5, -2, 20}, {100, 5, 120, 20}, {5, -40, 20, -2}, {5, 41, 20, 60}};
    for (const Box& b : boxes) {
        for (const bool wide : {false, true}) {
            int runs = 0;
            auto count = [&runs](std::int64_t, std::int64_t, std::int64_t, EllipsePart) { ++runs; };
            if (wide)
                RasteriseWideEllipse(b.left, b.top, b.right, b.bottom, kDeviceWidth, kDeviceHeight, count);
            else
                RasteriseThinEllipse(b.left, b.top, b.right, b.bottom, kDeviceWidth, kDeviceHeight, count);
            // A wide outline reaches one pixel out: the boxes keep two away.
            EXPECT_EQ(runs, 0) << Describe(b) << (wide ? " wide" : " thin");
        }
    }
}

} // namespace
