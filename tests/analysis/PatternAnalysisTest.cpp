#include "analysis/PatternAnalysis.h"

#include "analysis/ModelPattern.h"

#include "PatternFixtures.h"
#include "ReferenceVoronoi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

bool IsFibonacciPair(ParastichyPair p)
{
    int a = 1;
    int b = 2;
    while (a < p.m) {
        const int c = a + b;
        a = b;
        b = c;
    }
    return (p.m == a && p.n == b) || (p.m == 1 && p.n == 1);
}

TEST(PatternAnalysis, DivergenceIsTheStepAsAFractionOfATurnReducedToOneTurn)
{
    const double twoPi = 6.28318530678;
    EXPECT_EQ(DivergenceOf(0.0, twoPi), 0.0);
    EXPECT_EQ(DivergenceOf(twoPi * 0.25, twoPi), 0.25);
    EXPECT_EQ(DivergenceOf(twoPi, twoPi), 0.0);
    EXPECT_DOUBLE_EQ(DivergenceOf(twoPi * 1.375, twoPi), 0.375);
    EXPECT_DOUBLE_EQ(DivergenceOf(-twoPi * 0.25, twoPi), 0.75);
    // A tiny negative turn is within rounding of a whole one.
    EXPECT_EQ(DivergenceOf(-1e-20, twoPi), 0.0);

    const auto m = MakePattern(false, 0.381966, 0.05);
    const PatternAnalysis a = AnalysePattern(*m, DEFAULT_ANNULI);
    EXPECT_EQ(a.divergence, m->m_dAngleStep / m->m_dTwoPi);
    EXPECT_EQ(a.divergenceDegrees, a.divergence * 360.0);
    EXPECT_EQ(a.continuedFraction.terms.size(), a.continuedFraction.convergents.size());
    EXPECT_EQ(a.continuedFraction.convergents[5], (Convergent{5, 13}));
}

TEST(PatternAnalysis, GoldenAngleGeometricPatternsShowTheLatticePairOutside)
{
    struct Case
    {
        double ratio;
        ParastichyPair pair;
    };
    // The lattice pairs of these rises are checked against enumeration in
    // the lattice tests.
    const Case cases[] = {{0.2, {3, 5}},   {0.1, {5, 8}},   {0.05, {5, 8}},
                          {0.03, {8, 13}}, {0.02, {8, 13}}, {0.01, {13, 21}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        const auto m = MakePattern(false, 0.381966, c.ratio, 600);
        const PatternAnalysis a = AnalysePattern(*m, DEFAULT_ANNULI);
        ASSERT_TRUE(a.geometric);
        EXPECT_DOUBLE_EQ(a.rise, std::log1p(c.ratio) / m->m_dTwoPi);
        EXPECT_EQ(a.lattice.m, c.pair.m);
        EXPECT_EQ(a.lattice.n, c.pair.n);
        ASSERT_EQ(a.annuli.size(), 5u);
        // The outer two annuli, where the plane is closest to the lattice.
        for (std::size_t g = 3; g < 5; ++g) {
            EXPECT_EQ(a.annuli[g].summary.pair, c.pair) << "annulus " << g;
            EXPECT_GT(a.annuli[g].summary.share, 0.9) << "annulus " << g;
            EXPECT_EQ(a.annuli[g].principalPair, c.pair);
            EXPECT_EQ(a.annuli[g].rise, a.rise);
        }
        EXPECT_EQ(a.OuterPair(), c.pair);
    }
}

TEST(PatternAnalysis, TwoFifthsShowsItsFiveArms)
{
    const auto m = MakePattern(false, 0.4, 0.02);
    const PatternAnalysis a = AnalysePattern(*m, DEFAULT_ANNULI);
    const auto& terms = a.continuedFraction.terms;
    ASSERT_GE(terms.size(), 3u);
    EXPECT_EQ(std::vector<std::uint64_t>(terms.begin(), terms.begin() + 3), (std::vector<std::uint64_t>{0, 2, 2}));
    EXPECT_EQ(a.continuedFraction.convergents[2], (Convergent{2, 5}));
    // Loci five apart lie on one arm; the nearest locus across is two back.
    EXPECT_EQ(a.OuterPair(), (ParastichyPair{2, 5}));
    EXPECT_EQ(a.lattice.m, 2);
    EXPECT_EQ(a.lattice.n, 5);
    EXPECT_EQ(a.annuli.back().summary.share, 1.0);
}

TEST(PatternAnalysis, ArithmeticPairsRiseThroughTheFibonacciNumbersOutwards)
{
    const auto m = MakePattern(true, 0.381966, 0.5, 300);
    const PatternAnalysis a = AnalysePattern(*m, 8);
    EXPECT_FALSE(a.geometric);
    ASSERT_EQ(a.annuli.size(), 8u);
    ParastichyPair last{0, 0};
    std::set<ParastichyPair> seen;
    for (const AnnulusAnalysis& ring : a.annuli) {
        const ParastichyPair p = ring.summary.pair;
        EXPECT_TRUE(IsFibonacciPair(p)) << p.m << "," << p.n;
        EXPECT_GE(p, last);
        last = p;
        seen.insert(p);
        // The local rise falls outwards.
        EXPECT_GT(ring.rise, 0.0);
    }
    for (std::size_t g = 1; g < a.annuli.size(); ++g)
        EXPECT_LT(a.annuli[g].rise, a.annuli[g - 1].rise);
    EXPECT_GE(seen.size(), 3u);
    ASSERT_EQ(a.transitions.size(), seen.size() - 1);
    for (std::size_t t = 1; t < a.transitions.size(); ++t)
        EXPECT_GT(a.transitions[t], a.transitions[t - 1]);
    // Each transition is the inner edge of the first annulus with the new pair.
    std::size_t t = 0;
    for (std::size_t g = 1; g < a.annuli.size(); ++g) {
        if (a.annuli[g].summary.pair != a.annuli[g - 1].summary.pair) {
            EXPECT_EQ(a.transitions[t++], a.annuli[g].summary.fromDistance);
        }
    }
}

TEST(PatternAnalysis, AnnuliHoldEqualShares)
{
    const auto m = MakePattern(false, 0.381966, 0.05);
    for (int annuli : {1, 2, 3, 7, MAX_ANNULI}) {
        SCOPED_TRACE(annuli);
        const PatternAnalysis a = AnalysePattern(*m, annuli);
        ASSERT_EQ(a.annuli.size(), static_cast<std::size_t>(std::min(annuli, m->m_nLoci)));
        int total = 0;
        for (std::size_t g = 0; g < a.annuli.size(); ++g) {
            const AnnulusSummary& s = a.annuli[g].summary;
            total += s.loci;
            EXPECT_LE(s.fromDistance, s.toDistance);
            if (g > 0) {
                EXPECT_LT(a.annuli[g - 1].summary.toDistance, s.fromDistance);
            }
            EXPECT_LE(std::abs(s.loci - m->m_nLoci / static_cast<int>(a.annuli.size())), 1);
            EXPECT_DOUBLE_EQ(s.share, static_cast<double>(s.pairLoci) / s.loci);
        }
        EXPECT_EQ(total, m->m_nLoci);
        EXPECT_EQ(a.annuli.front().summary.fromDistance, m->m_loci[0].distance);
        EXPECT_EQ(a.annuli.back().summary.toDistance, m->m_loci[m->m_nLoci - 1].distance);
    }
}

TEST(PatternAnalysis, PackingAddsTheCirclesWithinTheStopDistance)
{
    // Arithmetic, angle 0, step 10, stop distance 300: 32 circles of radius 5
    // on a ray, 31 of them (0 .. 300) within the stop distance.
    const auto m = MakePattern(true, 0.0, 10.0);
    const PatternAnalysis a = AnalysePattern(*m, DEFAULT_ANNULI);
    EXPECT_DOUBLE_EQ(a.packing.fraction, 31 * 25.0 / (300.0 * 300.0));
    EXPECT_EQ(a.packing.overlapping, 0);

    // Geometric ratio 0.1 on a ray: loci 1 to 4 have negative radii.
    const auto g = MakePattern(false, 0.0, 0.1);
    const PatternAnalysis b = AnalysePattern(*g, DEFAULT_ANNULI);
    EXPECT_EQ(b.packing.overlapping, 4);
    double sum = 0.0;
    for (int i = 0; i < g->m_nLoci; ++i) {
        if (g->m_loci[i].distance <= 300 && g->m_loci[i].radius > 0)
            sum += g->m_loci[i].radius * g->m_loci[i].radius;
    }
    EXPECT_DOUBLE_EQ(b.packing.fraction, sum / 90000.0);
}

TEST(PatternAnalysis, ASingleLocusHasNoPairs)
{
    // Geometric ratio 0.3 with a stop distance of 0: one locus.
    const auto m = MakePattern(false, 0.3, 0.3, 0);
    ASSERT_EQ(m->m_nLoci, 1);
    const PatternAnalysis a = AnalysePattern(*m, DEFAULT_ANNULI);
    ASSERT_EQ(a.annuli.size(), 1u);
    EXPECT_TRUE(a.OuterPair().Empty());
    EXPECT_EQ(a.annuli[0].summary.share, 0.0);
    EXPECT_TRUE(a.transitions.empty());
    EXPECT_TRUE(std::isnan(a.packing.fraction));
}

TEST(PatternAnalysis, ThePatternInputIsTheModelsPattern)
{
    const auto m = MakePattern(true, 0.381966, 0.7);
    const PlacedPattern input = PlacedPatternOf(*m);
    EXPECT_EQ(input.points.data(), m->m_loci);
    EXPECT_EQ(input.points.size(), static_cast<std::size_t>(m->m_nLoci));
    EXPECT_EQ(input.centreX, m->PatternCentreX());
    EXPECT_EQ(input.centreY, m->PatternCentreY());
    EXPECT_EQ(input.stopDistance, m->StopDistance());
    EXPECT_EQ(input.twoPi, m->m_dTwoPi);
    EXPECT_EQ(input.progression.angleStep, m->m_dAngleStep);
    EXPECT_TRUE(input.progression.arithmetic);
    EXPECT_EQ(input.progression.radiusStep, m->m_dRadiusStep);

    // Loci from anywhere, not only from a model, are analysed alike.
    std::vector<Locus> copy(m->m_loci, m->m_loci + m->m_nLoci);
    PlacedPattern own = input;
    own.points = copy;
    const PatternAnalysis a = AnalysePattern(*m, 6);
    const PatternAnalysis b = AnalysePattern(own, 6);
    ASSERT_EQ(a.annuli.size(), b.annuli.size());
    for (std::size_t g = 0; g < a.annuli.size(); ++g)
        EXPECT_EQ(a.annuli[g].summary.pair, b.annuli[g].summary.pair);
    EXPECT_EQ(a.packing.fraction, b.packing.fraction);
    EXPECT_EQ(a.transitions, b.transitions);
}

TEST(PatternAnalysis, VoronoiCellsOfTheLociAreMeasuredOnRequest)
{
    for (const bool arithmetic : {true, false}) {
        SCOPED_TRACE(arithmetic);
        const auto m = arithmetic ? MakePattern(true, 0.381966, 2.0, 150) : MakePattern(false, 0.381966, 0.03, 150);
        EXPECT_FALSE(AnalysePattern(*m, 4).annuli[0].measuredVoronoi);
        const PatternAnalysis a = AnalysePattern(*m, 4, VoronoiCells::Measure);

        // The counted cells: loci within 0.9 of the largest distance from
        // the pattern's centre, each annulus its own.
        std::vector<PlanePoint> points;
        double reach = 0.0;
        for (int i = 0; i < m->m_nLoci; ++i) {
            points.push_back({m->m_loci[i].x, m->m_loci[i].y});
            reach = std::max(reach, m->m_loci[i].distance);
        }
        std::vector<int> byDistance(static_cast<std::size_t>(m->m_nLoci));
        for (int i = 0; i < m->m_nLoci; ++i)
            byDistance[i] = i;
        std::stable_sort(byDistance.begin(), byDistance.end(),
                         [&m](int x, int y) { return m->m_loci[x].distance < m->m_loci[y].distance; });
        std::size_t next = 0;
        int counted = 0;
        for (const AnnulusAnalysis& ring : a.annuli) {
            ASSERT_TRUE(ring.measuredVoronoi);
            std::vector<int> own;
            for (int k = 0; k < ring.summary.loci; ++k, ++next)
                if (m->m_loci[byDistance[next]].distance <= 0.9 * reach)
                    own.push_back(byDistance[next]);
            const ReferenceVoronoiSummary r = ReferenceVoronoi(points, own);
            EXPECT_EQ(ring.voronoi.cells, r.cells);
            EXPECT_EQ(ring.voronoi.unbounded, r.unbounded);
            EXPECT_EQ(ring.voronoi.sides, r.sides);
            if (r.cells > 0) {
                EXPECT_NEAR(ring.voronoi.meanArea / r.meanArea, 1.0, 1e-9);
                EXPECT_NEAR(ring.voronoi.areaCv, r.areaCv, 1e-9);
                EXPECT_NEAR(ring.voronoi.covering, r.covering, 1e-9);
                EXPECT_NEAR(ring.voronoi.entropy, r.entropy, 1e-9);
            }
            counted += ring.voronoi.cells + ring.voronoi.unbounded;
        }
        EXPECT_GT(counted, 50);
        // Everything else is as without the cells.
        const PatternAnalysis plain = AnalysePattern(*m, 4);
        for (std::size_t g = 0; g < a.annuli.size(); ++g)
            EXPECT_EQ(a.annuli[g].summary.pair, plain.annuli[g].summary.pair);
    }
}

} // namespace
