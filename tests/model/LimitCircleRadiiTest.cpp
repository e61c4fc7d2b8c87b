/*
 * Checks how circle radii are derived from placed loci, using exact values small enough to work
 * out by hand. Locus 0 gets its radius by bisection, and each later circle takes the smallest gap
 * left to an earlier one, recording that neighbour in constrainedBy. SequenceInterval then reads
 * the recorded index back as a step between loci. Some tests build whole patterns through
 * MakePattern or ComputeLoci, while others fill the table by hand and call LimitCircleRadii
 * directly, in which case the locus count and step fields must be set first.
 */
#include "PatternFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

struct FirstTurnCase
{
    const char* name;
    double angleStep; // radians; a negative value n means n-th of the stored circle
    int expected;
};

class FirstTurnCount : public testing::TestWithParam<FirstTurnCase>
{};

TEST_P(FirstTurnCount, CountsStepsUntilTheSumPassesAFullCircle)
{
    auto m = std::make_unique<CTestView>();
    // Large enough that the number of loci does not limit any of the expected counts.
    m->m_nLoci = 1000;
    const FirstTurnCase c = GetParam();
    m->m_dAngleStep = c.angleStep < 0 ? m->m_dTwoPi * -c.angleStep : c.angleStep;
    EXPECT_EQ(m->FirstTurnCount(), c.expected) << c.name;
}

// A quarter turn gives 5 because four steps only reach the full circle and the fifth passes it.
// Results are held between 3 and 20: 0.61805 passes after two steps, at 1.2361 turns, and is
// raised to 3.
INSTANTIATE_TEST_SUITE_P(Cases, FirstTurnCount,
                         testing::Values(FirstTurnCase{"below 0.05 rad", 0.049, 20}, FirstTurnCase{"zero", 0.0, 20},
                                         FirstTurnCase{"0.01 of a turn, raw 101", -0.01, 20},
                                         FirstTurnCase{"half", -0.5, 3}, FirstTurnCase{"quarter", -0.25, 5},
                                         FirstTurnCase{"third", -1.0 / 3.0, 4}, FirstTurnCase{"tenth", -0.1, 10},
                                         FirstTurnCase{"0.61805 raises to 3", -0.61805, 3}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(LimitCircleRadii, FirstTurnCountIsCappedByThePattern)
{
    auto m = std::make_unique<CTestView>();
    m->m_dAngleStep = 0.0;
    m->m_nLoci = 7;
    EXPECT_EQ(m->FirstTurnCount(), 7);
    m->m_nLoci = 2;
    // The minimum of 3 wins over the cap, so the count can exceed the number of loci.
    EXPECT_EQ(m->FirstTurnCount(), 3);
}

TEST(LimitCircleRadii, ArithmeticRayTouchesAtFivePixels)
{
    const auto m = MakePattern(true, 0.0, 10.0);
    ASSERT_EQ(m->m_nLoci, 32);
    // Neighbours stand 10 apart. Locus 0 gets 5, locus 1 gets 10 - 5 = 5, and so on along the ray.
    for (int i = 0; i < m->m_nLoci; ++i)
        EXPECT_EQ(m->m_loci[i].radius, 5.0) << i;
    for (int i = 1; i < m->m_nLoci; ++i)
        EXPECT_EQ(m->m_loci[i].constrainedBy, i - 1) << i;
    EXPECT_EQ(m->SequenceInterval(), 1);
}

TEST(LimitCircleRadii, GeometricRayBisectsTwice)
{
    const auto m = MakePattern(false, 0.0, 0.1);
    ASSERT_EQ(m->m_nLoci, 73);
    // hi = 0.666; pass 1 R = 0.333 overlaps by ~0.633, pass 2 R = 0.1665 by ~0.300.
    EXPECT_EQ(m->m_loci[0].radius, (0.333 - 0.0) * 0.5 + 0.0);
    // Loci 0 and 1 are only 0.0333 apart, so 0.0333 - 0.1665 leaves a negative radius, which is
    // stored as it is and not clamped to zero.
    EXPECT_NEAR(m->m_loci[1].radius, -0.1332, 1e-9);
    // Locus 4 is the last one inside the first circle: 0.333 * 1.1^4 - 0.333 is about 0.1545,
    // still below 0.1665.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_LT(m->m_loci[i].radius, 0.0) << i;
        EXPECT_EQ(m->m_loci[i].constrainedBy, 0) << i;
    }
}

TEST(LimitCircleRadii, LaterCirclesTouchTheirNearestEarlierCircle)
{
    const auto m = MakePattern(false, 0.381966, 0.05);
    ASSERT_GT(m->m_nLoci, 100);
    // Every 37th locus is enough, since each one checked is measured against all the loci before
    // it.
    for (int i = 1; i < m->m_nLoci; i += 37) {
        const Locus& l = m->m_loci[i];
        const Locus& c = m->m_loci[l.constrainedBy];
        ASSERT_LT(l.constrainedBy, i);
        const double gap = std::sqrt((c.x - l.x) * (c.x - l.x) + (c.y - l.y) * (c.y - l.y)) - c.radius;
        // Exact equality is meant: the radius is this very gap, not an approximation of it.
        EXPECT_EQ(l.radius, gap) << i;
        for (int j = 0; j < i; ++j) {
            const Locus& o = m->m_loci[j];
            ASSERT_GE(std::sqrt((o.x - l.x) * (o.x - l.x) + (o.y - l.y) * (o.y - l.y)) - o.radius, l.radius);
        }
    }
}

// Locus 2 stands on the perpendicular bisector of loci 0 and 1, whose circles
// both get radius 5: its gaps to them are equal and the later one wins.
TEST(LimitCircleRadii, TiesGoToTheHigherIndex)
{
    auto m = std::make_unique<CTestView>();
    m->m_dAngleStep = 0.0;
    m->m_dFirstRadius = 0.0;
    m->m_dRadiusStep = 10.0;
    m->m_nLoci = 3;
    m->m_loci[0].x = 0.0, m->m_loci[0].y = 0.0;
    m->m_loci[1].x = 10.0, m->m_loci[1].y = 0.0;
    m->m_loci[2].x = 5.0, m->m_loci[2].y = 20.0;
    m->LimitCircleRadii();
    // These two assertions secure the premise of the tie. Both distances are sqrt(425), about
    // 20.616, so both gaps are about 15.616.
    ASSERT_EQ(m->m_loci[0].radius, 5.0);
    ASSERT_EQ(m->m_loci[1].radius, 5.0);
    EXPECT_EQ(m->m_loci[2].constrainedBy, 1);
}

TEST(LimitCircleRadii, SingleLocusKeepsTheFirstGuessAndTouchesNoOtherRecord)
{
    auto m = std::make_unique<CTestView>();
    // Marker values show which records the sizing writes to.
    for (Locus& l : m->m_loci)
        l.radius = 123.0, l.constrainedBy = 77;
    m->m_bArithmeticRadius = false;
    m->m_nPatternWidth = 0;
    m->m_bSweepPoint = true;
    m->m_dPointAngle = 0.381966;
    m->m_dPointRadius = 0.2;
    m->ComputeLoci();
    ASSERT_EQ(m->m_nLoci, 1);
    EXPECT_EQ(m->m_loci[0].radius, 0.333); // hi = 0.666, R = hi / 2
    EXPECT_EQ(m->m_loci[1].radius, 123.0);
    // FirstTurnCount returns at least 3 even here, so the scans must also stop at m_nLoci or they
    // would reach records 1 and 2.
    EXPECT_EQ(m->m_loci[2].radius, 123.0);
    // Locus 0 has no earlier circle to touch, so its constrainedBy is left unwritten.
    EXPECT_EQ(m->m_loci[0].constrainedBy, 77);
}

TEST(LimitCircleRadii, TwoLociAreMadeToTouch)
{
    auto m = std::make_unique<CTestView>();
    for (Locus& l : m->m_loci)
        l.radius = 123.0, l.x = 1e6, l.y = -1e6;
    m->m_bArithmeticRadius = true;
    m->m_nPatternWidth = 0;
    m->m_bSweepPoint = true;
    m->m_dPointAngle = 0.0;
    m->m_dPointRadius = 7.0;
    m->ComputeLoci();
    ASSERT_EQ(m->m_nLoci, 2);
    // The bisection settles for half a pixel, so the first radius may lie anywhere from 3.25 to
    // 3.75. The second circle takes up the remainder, which makes the two touch closely whatever
    // the first one got.
    EXPECT_LE(std::fabs(2 * m->m_loci[0].radius - 7.0), 0.5);
    EXPECT_NEAR(m->m_loci[1].radius, 7.0 - m->m_loci[0].radius, 1e-9);
    EXPECT_EQ(m->m_loci[1].constrainedBy, 0);
    EXPECT_EQ(m->m_loci[2].radius, 123.0);
}

TEST(LimitCircleRadii, PositionsThatAreNotNumbersStillEnd)
{
    auto m = std::make_unique<CTestView>();
    m->m_dAngleStep = 1.0;
    m->m_dFirstRadius = 0.333;
    m->m_dRadiusStep = 0.1;
    m->m_nLoci = 5;
    for (int i = 0; i < 5; ++i)
        m->m_loci[i].x = i, m->m_loci[i].y = 0.0;
    // Comparisons with NaN are false, so a loop that waits for one to become true would not
    // finish. Returning at all is part of what is tested.
    m->m_loci[2].x = std::numeric_limits<double>::quiet_NaN();
    m->LimitCircleRadii();
    EXPECT_EQ(m->m_loci[0].radius, 0.333);
}

// An arithmetic step near the largest double places a second locus whose
// distance from the first overflows; the bisection must still end.
TEST(LimitCircleRadii, OverflowingDistancesStillEnd)
{
    const auto m = MakePattern(true, 0.0, 1e308);
    // The second locus lies at about 1e308, and squaring that offset gives infinity.
    ASSERT_EQ(m->m_nLoci, 2);
    EXPECT_TRUE(std::isfinite(m->m_loci[0].radius));
}

TEST(SequenceInterval, ReadsTheMiddleLocus)
{
    auto m = std::make_unique<CTestView>();
    m->m_nLoci = 9;
    // The middle of nine loci is index 4, and 4 - 1 = 3.
    m->m_loci[4].constrainedBy = 1;
    EXPECT_EQ(m->SequenceInterval(), 3);
}

TEST(SequenceInterval, IsZeroBelowTwoLoci)
{
    auto m = std::make_unique<CTestView>();
    // With one locus the middle index is 0, so reading this record would give 0 - 7 = -7 instead
    // of 0.
    m->m_loci[0].constrainedBy = 7;
    m->m_nLoci = 1;
    EXPECT_EQ(m->SequenceInterval(), 0);
    m->m_nLoci = 0;
    EXPECT_EQ(m->SequenceInterval(), 0);
}
