/*
 * Tests the CSV form of a point set in both directions. A set of awkward doubles is written with
 * PointsCsv, parsed again by ReadPointsCsv and compared bit for bit, once without flags and once
 * with them. Small sets are then compared with their exact expected text, which pins the layout
 * that a round trip alone would let drift.
 */
#include "analysis/PointsFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

namespace {

// Bits, not values: -0 must come back as -0, and every last digit must survive.
void ExpectSameBits(const std::vector<PlanePoint>& read, const std::vector<PlanePoint>& written)
{
    // Stops here on a size mismatch, since the loop indexes both vectors by the size of the first.
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read[i].x), std::bit_cast<std::uint64_t>(written[i].x)) << i;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read[i].y), std::bit_cast<std::uint64_t>(written[i].y)) << i;
    }
}

std::vector<PlanePoint> Awkward()
{
    // Values whose shortest text needs all 17 digits, an exponent either
    // way, subnormals and the extremes of a double.
    std::vector<PlanePoint> points = {
        {0.1 + 0.2, -0.0},
        {1e300, -1e-300},
        {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max()},
        {-std::numeric_limits<double>::max(), std::numeric_limits<double>::min()},
        {123456789.123456789, 1.0 / 3.0},
        {1e6, 1e-6},
    };
    // Twelve spiral points with irrational-looking coordinates follow the six above, making 18;
    // the 0.5 keeps k = 0 off the origin.
    for (int k = 0; k < 12; ++k)
        points.push_back({std::sqrt(k + 0.5) * std::cos(k * 2.399963229728653),
                          std::sqrt(k + 0.5) * std::sin(k * 2.399963229728653)});
    return points;
}

TEST(PointsCsv, ReadsBackExactlyWhatItWrites)
{
    const std::vector<PlanePoint> points = Awkward();
    std::vector<char> inferred(points.size(), 0);
    inferred[1] = 1;
    inferred[7] = 1;
    // An empty flag vector selects the two-column form, a full one adds the third column;
    // coordinates must survive both.
    for (const std::vector<char>& flags : {std::vector<char>{}, inferred}) {
        std::istringstream in(PointsCsv(points, flags));
        PointsFile file;
        ASSERT_EQ(ReadPointsCsv(in, "points.csv", file), "");
        ExpectSameBits(file.points, points);
    }
}

TEST(PointsCsv, WritesAHeaderAndOneLineAPointWithTheFlagsAsDigits)
{
    struct Case
    {
        std::vector<PlanePoint> points;
        std::vector<char> inferred;
        std::string text;
    };
    // An empty set still yields its header line.
    const Case cases[] = {
        {{{1, 2}, {-0.5, 3e20}}, {}, "x,y\n1,2\n-0.5,3e+20\n"},
        {{{1, 2}, {-0.5, 3e20}}, {0, 1}, "x,y,inferred\n1,2,0\n-0.5,3e+20,1\n"},
        {{}, {}, "x,y\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointsCsv(c.points, c.inferred), c.text);
}

} // namespace
