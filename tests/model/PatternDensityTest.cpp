#include "PatternFixtures.h"

#include "model/PatternDensity.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Whether both tables hold the same bits in their first `count` entries.
bool SameTable(const CTestView& a, const CTestView& b, int count)
{
    return std::memcmp(a.m_density, b.m_density, sizeof(DensitySample) * count) == 0;
}

struct PatternCase
{
    bool arithmetic;
    double angle;
    double radius;
    int samples;
};

} // namespace

// The graph, the surface plot, the command line and the Python module all
// sample the pattern's own extent: the first locus' distance to the last's.
TEST(PatternDensity, SamplesFromTheFirstLocusToTheLast)
{
    for (const PatternCase c : {PatternCase{false, 0.381966, 1.04, 200}, PatternCase{true, 0.2, 3.0, 57},
                                PatternCase{false, 0.5, 1.3, 2}, PatternCase{true, 0.618034, 0.5, 1000}}) {
        auto spanned = MakePattern(c.arithmetic, c.angle, c.radius);
        ASSERT_GT(spanned->m_nLoci, 1);
        auto expected = std::make_unique<CTestView>(*spanned);
        expected->SampleDensity(expected->m_loci[0].distance, expected->m_loci[expected->m_nLoci - 1].distance,
                                c.samples);

        SamplePatternDensity(*spanned, c.samples);
        EXPECT_EQ(spanned->m_nDensityCount, expected->m_nDensityCount) << c.angle;
        EXPECT_EQ(spanned->m_dMaxDensity, expected->m_dMaxDensity) << c.angle;
        EXPECT_EQ(spanned->m_dMaxDensityRadius, expected->m_dMaxDensityRadius) << c.angle;
        EXPECT_TRUE(SameTable(*spanned, *expected, expected->m_nDensityCount)) << c.angle;
        EXPECT_GT(spanned->m_dMaxDensity, 0.0) << c.angle;

        // The maximum alone: the same figures, the table as it was.
        auto maxOnly = MakePattern(c.arithmetic, c.angle, c.radius);
        const auto untouched = std::make_unique<CTestView>(*maxOnly);
        SamplePatternMaxDensity(*maxOnly, c.samples);
        EXPECT_EQ(maxOnly->m_nDensityCount, expected->m_nDensityCount) << c.angle;
        EXPECT_EQ(maxOnly->m_dMaxDensity, expected->m_dMaxDensity) << c.angle;
        EXPECT_EQ(maxOnly->m_dMaxDensityRadius, expected->m_dMaxDensityRadius) << c.angle;
        EXPECT_TRUE(SameTable(*maxOnly, *untouched, MAX_DENSITY_SAMPLES)) << c.angle;
    }
}

TEST(PatternDensity, TheSpanEndsAtTheOuterLocus)
{
    auto m = std::make_unique<CTestView>();
    m->m_nLoci = 3;
    m->m_loci[0] = Locus{0.0, 2.0, 1.0, 0, 0.0, 0.0};
    m->m_loci[1] = Locus{0.0, 5.0, 1.0, 0, 0.0, 0.0};
    m->m_loci[2] = Locus{0.0, 9.0, 1.0, 0, 0.0, 0.0};
    SamplePatternDensity(*m, 7);
    EXPECT_EQ(m->m_nDensityCount, 7);
    EXPECT_EQ(m->m_density[0].radius, 3.0);
    EXPECT_DOUBLE_EQ(m->m_density[6].radius, 9.0);
}

// No loci, no extent: the empty span at 0 (widened by one pixel), where
// nothing is dense.
TEST(PatternDensity, APatternWithoutLociHasNoDensity)
{
    for (const bool maxOnly : {false, true}) {
        auto m = std::make_unique<CTestView>();
        m->m_nLoci = 0;
        m->m_dMaxDensityRadius = 42.0;
        if (maxOnly)
            SamplePatternMaxDensity(*m, 10);
        else
            SamplePatternDensity(*m, 10);
        EXPECT_EQ(m->m_nDensityCount, 10) << maxOnly;
        EXPECT_EQ(m->m_dMaxDensity, 0.0) << maxOnly;
        EXPECT_EQ(m->m_dMaxDensityRadius, 42.0) << maxOnly;
        if (!maxOnly) {
            EXPECT_EQ(m->m_density[0].radius, 0.1);
            EXPECT_EQ(m->m_density[9].density, 0.0);
        }
    }
}
