#include "PatternFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double UNWRITTEN = -12345.0;

void MarkTable(CTestView& m)
{
    for (DensitySample& s : m.m_density)
        s = DensitySample{UNWRITTEN, UNWRITTEN};
}

int SamplesWritten(const CTestView& m)
{
    int n = 0;
    while (n < MAX_DENSITY_SAMPLES && m.m_density[n].radius != UNWRITTEN)
        ++n;
    return n;
}

} // namespace

TEST(SampleDensity, EmptyRangeIsWidenedByOnePixel)
{
    auto m = std::make_unique<CTestView>();
    MarkTable(*m);
    m->SampleDensity(5.0, 5.0, 10);
    EXPECT_EQ(m->m_nDensityCount, 10);
    ASSERT_EQ(SamplesWritten(*m), 11);
    EXPECT_EQ(m->m_density[0].radius, 5.0 + 0.1);
    EXPECT_NEAR(m->m_density[10].radius, 6.1, 1e-9);
    for (int s = 0; s < 11; ++s)
        EXPECT_EQ(m->m_density[s].density, 0.0);
    EXPECT_EQ(m->m_dMaxDensity, 0.0);
}

struct CountCase
{
    int asked;
    int used;
};

class DensityCount : public testing::TestWithParam<CountCase>
{};

TEST_P(DensityCount, IsClampedAndRecorded)
{
    auto m = std::make_unique<CTestView>();
    m->SampleDensity(0.0, 100.0, GetParam().asked);
    EXPECT_EQ(m->m_nDensityCount, GetParam().used);
}

INSTANTIATE_TEST_SUITE_P(Cases, DensityCount,
                         testing::Values(CountCase{1, 2}, CountCase{-4, 2}, CountCase{2, 2}, CountCase{999, 999},
                                         CountCase{1000, 1000}, CountCase{5000, 1000}));

TEST(SampleDensity, RaysOfBothProgressionsTakeExactlyTheAskedCount)
{
    for (const bool arithmetic : {true, false}) {
        auto m = MakePattern(arithmetic, 0.0, arithmetic ? 10.0 : 0.1);
        MarkTable(*m);
        const double low = m->m_loci[0].distance;
        const double high = m->m_loci[m->m_nLoci - 1].distance;
        m->SampleDensity(low, high, 200);
        EXPECT_EQ(SamplesWritten(*m), 200) << arithmetic;
        EXPECT_EQ(m->m_density[0].radius, low + (high - low) / 200);
        EXPECT_NEAR(m->m_density[199].radius, high, 1e-9);
    }
}

TEST(SampleDensity, RepeatedAdditionGivesTheSamplingDistances)
{
    auto m = MakePattern(false, 0.381966, 0.05);
    const double low = m->m_loci[0].distance;
    const double high = m->m_loci[m->m_nLoci - 1].distance;
    m->SampleDensity(low, high, 137);
    const double step = (high - low) / 137;
    double d = low + step;
    for (int s = 0; s < 137; ++s, d = d + step)
        ASSERT_EQ(m->m_density[s].radius, d) << s;
}

TEST(SampleDensity, SingleCircleCoversItsShareOnly)
{
    auto m = Loci({{100.0, 10.0}});
    m->SampleDensity(0.0, 200.0, 200);
    for (int s = 0; s < 200; ++s) {
        const double d = m->m_density[s].radius;
        if (d <= 90.0 || d >= 110.0) // touching circles share no arc
            EXPECT_EQ(m->m_density[s].density, 0.0) << d;
        else
            EXPECT_GT(m->m_density[s].density, 0.0) << d;
    }
    // The widest arc lies near d = 100; samples 99 and 100 tie there.
    EXPECT_NEAR(m->m_dMaxDensity, 2 * std::acos((100.0 * 100 + 100 * 100 - 100) / (100.0 * 100 * 2)) / m->m_dTwoPi,
                1e-4);
    EXPECT_NEAR(m->m_dMaxDensityRadius, 100.0, 1.0);
}

TEST(SampleDensity, EqualMaximaKeepTheNearerDistance)
{
    // Every sampling circle lies wholly inside the one locus circle, so every
    // sample has the same density; the first one found stays.
    auto m = Loci({{10.0, 30.0}});
    m->SampleDensity(0.0, 10.0, 10);
    ASSERT_EQ(m->m_density[0].density, m->m_density[9].density);
    EXPECT_EQ(m->m_dMaxDensity, m->m_density[0].density);
    EXPECT_EQ(m->m_dMaxDensityRadius, m->m_density[0].radius);
}

TEST(SampleDensity, NoDensityLeavesThePreviousRadiusOfTheMaximum)
{
    auto m = std::make_unique<CTestView>();
    m->m_dMaxDensityRadius = 42.0;
    m->SampleDensity(0.0, 10.0, 20);
    EXPECT_EQ(m->m_dMaxDensity, 0.0);
    EXPECT_EQ(m->m_dMaxDensityRadius, 42.0);
}

// Loci the arc formula has no value for: the centre locus of an arithmetic
// pattern, circles of no size, a sampling circle wholly inside a locus circle
// and one that misses a later circle of the run.
struct ContributionCase
{
    const char* name;
    double distance;
    double radius;
    double d;
    double expected;
};

class ArcContribution : public testing::TestWithParam<ContributionCase>
{};

TEST_P(ArcContribution, IsTheTrueShare)
{
    const ContributionCase c = GetParam();
    auto m = Loci({{c.distance, c.radius}});
    // A range whose first sample falls on d: low = d - 1, step 1.
    m->SampleDensity(c.d - 1.0, c.d + 1.0, 2);
    ASSERT_EQ(m->m_density[0].radius, c.d);
    EXPECT_NEAR(m->m_density[0].density, c.expected, 1e-9) << c.name;
    EXPECT_FALSE(std::isnan(m->m_density[0].density)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ArcContribution,
                         testing::Values(ContributionCase{"centre locus inside", 0.0, 5.0, 3.0, 1.0},
                                         ContributionCase{"centre locus at edge", 0.0, 5.0, 5.0, 0.0},
                                         ContributionCase{"centre locus outside", 0.0, 5.0, 7.0, 0.0},
                                         ContributionCase{"zero radius", 4.0, 0.0, 4.0, 0.0},
                                         ContributionCase{"negative radius", 4.0, -1.0, 4.0, 0.0},
                                         ContributionCase{"wholly inside", 10.0, 30.0, 5.0, 1.0},
                                         ContributionCase{"crossing at the far edge", 10.0, 2.0, 12.0, 0.0}));

TEST(SampleDensity, LocusOfTheRunThatFallsShortContributesNothing)
{
    // The run starts at the big circle and includes the small one (its inner
    // edge lies within d) though the sampling circle passes beyond it.
    auto m = Loci({{20.0, 15.0}, {21.0, 1.0}});
    m->SampleDensity(29.0, 31.0, 2); // first sample at d = 30
    ASSERT_EQ(m->m_density[0].radius, 30.0);
    const double bigOnly = 2 * std::acos((400.0 + 900.0 - 225.0) / (20.0 * 30.0 * 2)) / m->m_dTwoPi;
    EXPECT_EQ(m->m_density[0].density, bigOnly);
}

// With 1000 samples the rounding can let a 1001st through: it takes part in
// the maximum but has no record to go to.
TEST(SampleDensity, ExtraSampleBeyondTheTableCountsButIsNotStored)
{
    bool sawExtra = false;
    for (int i = 0; i < 200 && !sawExtra; ++i) {
        const double high = 99.9 + i * 0.0001;
        // Does the repeated addition reach a 1001st candidate within the bound?
        const double step = high / 1000;
        double d = step;
        int taken = 0;
        while (d <= high + step)
            ++taken, d = d + step;
        if (taken != 1001)
            continue;
        sawExtra = true;

        // A circle just past `high` makes the last sample the largest.
        auto m = Loci({{high + step, 0.5 * step}});
        m->SampleDensity(0.0, high, 1000);
        EXPECT_EQ(m->m_nDensityCount, 1000);
        EXPECT_GT(m->m_dMaxDensityRadius, high);
        EXPECT_GT(m->m_dMaxDensity, 0.0);
    }
    EXPECT_TRUE(sawExtra) << "no range with a 1001st sample was found";
}

TEST(SampleDensity, LeavesTheLocusTableAlone)
{
    auto m = MakePattern(true, 0.381966, 3.0);
    const Locus before = m->m_loci[5];
    m->SampleDensity(0.0, 300.0, 500);
    EXPECT_EQ(m->m_loci[5].radius, before.radius);
    EXPECT_EQ(m->m_loci[5].distance, before.distance);
}
