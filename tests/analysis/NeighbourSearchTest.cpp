#include "analysis/NeighbourSearch.h"

#include "PatternFixtures.h"
#include "ReferenceNeighbours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

void ExpectSameAsBruteForce(const CTestView& m)
{
    const auto fast = FindNeighbourPairs(m.m_loci, m.m_nLoci, m.m_dTwoPi);
    const auto slow = ReferenceNeighbourPairs(m.m_loci, m.m_nLoci, m.m_dTwoPi);
    ASSERT_EQ(fast.size(), slow.size());
    for (std::size_t i = 0; i < fast.size(); ++i) {
        ASSERT_EQ(fast[i].nearest, slow[i].nearest) << "locus " << i;
        ASSERT_EQ(fast[i].across, slow[i].across) << "locus " << i;
    }
}

// Exact at every double: the largest double below a half rounds down, halves
// go away from zero, and values past 2^52 (already whole) stay as they are.
TEST(NeighbourSearch, NearestWholeIsExact)
{
    struct Case
    {
        double x;
        double nearest;
    };
    const double belowHalf = std::nextafter(0.5, 0.0); // 0.49999999999999994
    for (const Case c : {Case{belowHalf, 0.0}, Case{-belowHalf, -0.0}, Case{0.5, 1.0}, Case{-0.5, -1.0}, Case{1.5, 2.0},
                         Case{2.5, 3.0}, Case{-2.5, -3.0}, Case{std::nextafter(1.5, 1.0), 1.0},
                         Case{4503599627370495.5, 4503599627370496.0}, Case{4503599627370497.0, 4503599627370497.0},
                         Case{9007199254740993.0, 9007199254740993.0}, Case{-1e300, -1e300}, Case{0.0, 0.0}}) {
        EXPECT_EQ(NearestWhole(c.x), c.nearest) << c.x;
    }
    // The offset across stays within half a turn either way.
    double x = 0.0;
    double y = 0.0;
    LatticeOffset(0.0, 0.0, belowHalf, 0.0, x, y);
    EXPECT_EQ(x, belowHalf);
}

TEST(NeighbourSearch, SameAsBruteForceOnChosenPatterns)
{
    struct Case
    {
        bool arithmetic;
        double angle;
        double radius;
    };
    const Case cases[] = {
        {false, 0.381966, 0.01}, {false, 0.381966, 0.1}, {false, 0.4, 0.02},    {false, 0.0, 0.1}, {false, 0.5, 0.05},
        {false, 0.25, 0.03},     {true, 0.381966, 0.1},  {true, 0.381966, 1.0}, {true, 0.0, 5.0},  {true, 0.5, 0.2},
        {true, 1.0 / 3.0, 0.5},  {true, 0.618034, 0.15}, {false, 0.7, 1000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.arithmetic ? "arithmetic " : "geometric ") << c.angle << " " << c.radius);
        ExpectSameAsBruteForce(*MakePattern(c.arithmetic, c.angle, c.radius));
    }
}

TEST(NeighbourSearch, SameAsBruteForceOnRandomPatterns)
{
    std::mt19937_64 random(14);
    std::uniform_real_distribution<double> angle(0.0, 1.0);
    std::uniform_real_distribution<double> ratio(0.01, 0.6);
    std::uniform_real_distribution<double> step(0.1, 8.0);
    std::uniform_int_distribution<int> stop(20, 400);
    for (int k = 0; k < 150; ++k) {
        const bool arithmetic = k % 2 == 1;
        const double a = angle(random);
        const double r = arithmetic ? step(random) : ratio(random);
        const int d = stop(random);
        SCOPED_TRACE(testing::Message() << arithmetic << " " << a << " " << r << " " << d);
        ExpectSameAsBruteForce(*MakePattern(arithmetic, a, r, d));
    }
}

TEST(NeighbourSearch, SameAsBruteForceOnScatteredLoci)
{
    // Loci in no order of distance, some on a coarse grid so that equal
    // distances occur, some at the centre.
    std::mt19937_64 random(1414);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int k = 0; k < 40; ++k) {
        std::vector<Locus> loci(300);
        for (Locus& l : loci) {
            l = Locus{};
            const bool grid = k % 3 == 0;
            l.angle = (grid ? std::floor(unit(random) * 16) / 16 : unit(random)) * 6.28318530678 * 7;
            l.distance = grid ? 1 + std::floor(unit(random) * 8) : unit(random) < 0.02 ? 0.0 : 50 * unit(random);
        }
        const auto fast = FindNeighbourPairs(loci.data(), 300, 6.28318530678);
        const auto slow = ReferenceNeighbourPairs(loci.data(), 300, 6.28318530678);
        for (std::size_t i = 0; i < fast.size(); ++i) {
            ASSERT_EQ(fast[i].nearest, slow[i].nearest) << k << " locus " << i;
            ASSERT_EQ(fast[i].across, slow[i].across) << k << " locus " << i;
        }
    }
}

TEST(NeighbourSearch, OnOneRayThereIsNoSecondDirection)
{
    const auto m = MakePattern(false, 0.0, 0.1);
    const auto pairs = FindNeighbourPairs(m->m_loci, m->m_nLoci, m->m_dTwoPi);
    EXPECT_EQ(pairs[0].nearest, -1);
    EXPECT_EQ(pairs[0].across, -1);
    for (int i = 1; i < m->m_nLoci; ++i) {
        EXPECT_EQ(pairs[i].nearest, i - 1);
        EXPECT_EQ(pairs[i].across, -1);
    }
    // In arithmetic mode the first locus sits on the centre and is nobody's
    // neighbour.
    const auto a = MakePattern(true, 0.0, 10.0);
    const auto arms = FindNeighbourPairs(a->m_loci, a->m_nLoci, a->m_dTwoPi);
    EXPECT_EQ(arms[1].nearest, -1);
    EXPECT_EQ(arms[2].nearest, 1);
}

constexpr double TWO_PI = 6.28318530678;

// A locus at `turns` about the centre and ln(distance) / 2 pi = `height`.
Locus At(double turns, double height)
{
    Locus l{};
    l.angle = turns * TWO_PI;
    l.distance = std::exp(height * TWO_PI);
    return l;
}

TEST(NeighbourSearch, TiesGoToTheHigherIndex)
{
    // Seen from locus 4: loci 0 and 1 equally near, 37 degrees apart below
    // it; loci 2 and 3 equally near, level with it on either side.
    const Locus loci[] = {At(0.03, 0.41), At(-0.03, 0.41), At(0.12, 0.5), At(-0.12, 0.5), At(0.0, 0.5)};
    const auto pairs = FindNeighbourPairs(loci, 5, TWO_PI);
    double x0, y0, x1, y1, x2, y2, x3, y3;
    LatticeOffset(loci[4], loci[0], TWO_PI, x0, y0);
    LatticeOffset(loci[4], loci[1], TWO_PI, x1, y1);
    LatticeOffset(loci[4], loci[2], TWO_PI, x2, y2);
    LatticeOffset(loci[4], loci[3], TWO_PI, x3, y3);
    ASSERT_EQ(x0 * x0 + y0 * y0, x1 * x1 + y1 * y1);
    ASSERT_EQ(x2 * x2 + y2 * y2, x3 * x3 + y3 * y3);
    ASSERT_GT(x2 * x2 + y2 * y2, x0 * x0 + y0 * y0);
    EXPECT_EQ(pairs[4].nearest, 1);
    EXPECT_EQ(pairs[4].across, 3);
}

TEST(NeighbourSearch, ApartMeansSixtyDegreesOrMore)
{
    EXPECT_TRUE(DirectionsApart(2, 0, 1, 2));
    EXPECT_TRUE(DirectionsApart(1, 0, -1, 0));
    EXPECT_TRUE(DirectionsApart(1, 0, 0, -5));
    EXPECT_FALSE(DirectionsApart(1, 0, 1, 1.7));
    EXPECT_FALSE(DirectionsApart(3, 4, 6, 8));
    // 61 and 59 degrees.
    EXPECT_TRUE(DirectionsApart(1, 0, std::cos(1.0646508437165410), std::sin(1.0646508437165410)));
    EXPECT_FALSE(DirectionsApart(1, 0, std::cos(1.0297442586766543), std::sin(1.0297442586766543)));
}

} // namespace
