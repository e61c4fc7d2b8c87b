#include "analysis/PointsAnalysis.h"
#include "analysis/CylinderLattice.h"

#include "PointFixtures.h"
#include "ReferenceVoronoi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>

namespace {

const double GOLDEN = (3.0 - std::sqrt(5.0)) / 2.0;
// [0; 3, 1, 1, 1, ...]: its convergents' denominators are Lucas numbers.
const double LUCAS = 1.0 / (3.0 + (std::sqrt(5.0) - 1.0) / 2.0);

// The divergence as the analysis reports it, in [0, 1/2].
double Folded(double d)
{
    d -= std::floor(d);
    return d > 0.5 ? 1.0 - d : d;
}

TEST(PointsAnalysis, ExactSpiralLatticesGiveTheirPrincipalPairAndDivergence)
{
    struct Case
    {
        double d;
        double h;
    };
    const Case cases[] = {{GOLDEN, 0.01}, {GOLDEN, 0.004}, {GOLDEN, 0.0015}, {0.3, 0.008},
                          {LUCAS, 0.004}, {0.41, 0.005},   {0.62, 0.004}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "d " << c.d << ", h " << c.h);
        const LatticeReduction lattice = ReduceCylinderLattice(Folded(c.d), c.h);
        // Clear of the branch points, where a third vector is as short.
        const LatticeVector sum = {0, 0, lattice.first.x + lattice.second.x, lattice.first.y + lattice.second.y};
        const LatticeVector difference = {0, 0, lattice.first.x - lattice.second.x, lattice.first.y - lattice.second.y};
        ASSERT_GT(std::min(sum.Norm(), difference.Norm()), 1.1 * lattice.second.Norm());

        const PointsAnalysis a = AnalysePoints(LogSpiralLattice(c.d, c.h, 1500, -750), std::nullopt, 5);
        ASSERT_EQ(a.annuli.size(), 5u);
        const ParastichyPair principal{static_cast<int>(lattice.m), static_cast<int>(lattice.n)};
        for (const PointsAnnulus& ring : a.annuli) {
            EXPECT_EQ(ring.pair, principal);
            EXPECT_EQ(ring.points, 300);
            EXPECT_GT(ring.share, 0.95);
        }
        // Inside the rims every point shares the pair, and the third family is
        // the sum or the difference.
        for (std::size_t g = 1; g + 1 < a.annuli.size(); ++g) {
            EXPECT_EQ(a.annuli[g].share, 1.0);
            EXPECT_TRUE(a.annuli[g].third == principal.m + principal.n ||
                        a.annuli[g].third == principal.n - principal.m);
        }
        EXPECT_TRUE(a.transitions.empty());
        ASSERT_TRUE(a.fitted);
        EXPECT_EQ(a.fitAnnulus, 4);
        EXPECT_NEAR(a.divergence, Folded(c.d), 1e-9);
        // The annuli agree to within the rounding of their fits.
        EXPECT_LT(a.residual, 1e-8);
        EXPECT_LE(std::fabs(a.divergence - Folded(c.d)), 4.0 * a.divergenceUncertainty + 1e-12);
        EXPECT_EQ(a.divergenceDegrees, a.divergence * 360.0);
    }
}

// What must not change when a set is moved, turned, scaled, mirrored or
// shuffled: every count, share, kind and number of sides exactly; the
// divergence to 1e-9; distances (scaled) to 1e-9 of the set's reach, and
// the Voronoi figures to 1e-7, since the smallest cells near the centre of
// a geometric set lose digits when the set is moved far from the origin.
void ExpectSameCounts(const PointsAnalysis& a, const PointsAnalysis& b, double scale, bool mirrored)
{
    ASSERT_EQ(a.annuli.size(), b.annuli.size());
    for (std::size_t g = 0; g < a.annuli.size(); ++g) {
        SCOPED_TRACE(g);
        const PointsAnnulus& x = a.annuli[g];
        const PointsAnnulus& y = b.annuli[g];
        EXPECT_EQ(x.points, y.points);
        EXPECT_EQ(x.pair, y.pair);
        EXPECT_EQ(x.share, y.share);
        EXPECT_EQ(x.third, y.third);
        EXPECT_EQ(x.kind, y.kind);
        if (x.handedness == Handedness::None || !mirrored)
            EXPECT_EQ(x.handedness, y.handedness);
        else
            EXPECT_NE(x.handedness, y.handedness);
        const double reach = scale * a.annuli.back().toDistance;
        EXPECT_NEAR(y.fromDistance, scale * x.fromDistance, 1e-9 * reach);
        EXPECT_NEAR(y.toDistance, scale * x.toDistance, 1e-9 * reach);
        EXPECT_EQ(x.voronoi.cells, y.voronoi.cells);
        EXPECT_EQ(x.voronoi.unbounded, y.voronoi.unbounded);
        EXPECT_EQ(x.voronoi.sides, y.voronoi.sides);
        EXPECT_NEAR(y.voronoi.meanArea / (scale * scale * x.voronoi.meanArea), 1.0, 1e-7);
        EXPECT_NEAR(x.voronoi.areaCv, y.voronoi.areaCv, 1e-7);
        EXPECT_NEAR(x.voronoi.covering, y.voronoi.covering, 1e-7);
        EXPECT_NEAR(x.voronoi.entropy, y.voronoi.entropy, 1e-7);
    }
    EXPECT_EQ(a.fitted, b.fitted);
    EXPECT_EQ(a.fitAnnulus, b.fitAnnulus);
    EXPECT_NEAR(a.divergence, b.divergence, 1e-9);
    EXPECT_NEAR(a.residual, b.residual, 1e-9);
    ASSERT_EQ(a.transitions.size(), b.transitions.size());
}

TEST(PointsAnalysis, JitteredSetsCountTheSameHoweverTheyAreTurnedMovedScaledOrShuffled)
{
    struct Case
    {
        const char* name;
        std::vector<PlanePoint> points;
        ParastichyPair outer;
        double d;
    };
    const Case cases[] = {
        {"spiral lattice", Jittered(LogSpiralLattice(GOLDEN, 0.004, 500, -250), 0.04, 1), {8, 13}, GOLDEN},
        {"Vogel spiral", Jittered(VogelSpiral(GOLDEN, 2000), 0.04, 2), {89, 144}, GOLDEN},
        {"Vogel spiral, Lucas angle", Jittered(VogelSpiral(LUCAS, 1500), 0.03, 3), {76, 123}, LUCAS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PointsAnalysis base = AnalysePoints(c.points, std::nullopt, 5);
        if (!c.outer.Empty()) {
            EXPECT_EQ(base.annuli.back().pair, c.outer);
        }
        ASSERT_TRUE(base.fitted);
        EXPECT_NEAR(base.divergence, c.d, 2e-5);

        // Shuffled: the same to the bit.
        const PointsAnalysis shuffled = AnalysePoints(Shuffled(c.points, 17), std::nullopt, 5);
        EXPECT_EQ(shuffled.centre.x, base.centre.x);
        EXPECT_EQ(shuffled.centre.y, base.centre.y);
        EXPECT_EQ(shuffled.divergence, base.divergence);
        ExpectSameCounts(base, shuffled, 1.0, false);

        struct Move
        {
            double angle;
            double scale;
            double dx;
            double dy;
            bool mirror;
        };
        for (const Move& m : {Move{0.9, 1.0, 0.0, 0.0, false}, Move{0.0, 37.0, 0.0, 0.0, false},
                              Move{0.0, 1.0, 1e4, -3e3, false}, Move{2.5, 0.013, -7.0, 11.0, false},
                              Move{0.0, 1.0, 0.0, 0.0, true}, Move{-1.2, 4.5, 250.0, 80.0, true}}) {
            SCOPED_TRACE(testing::Message() << "angle " << m.angle << ", scale " << m.scale << ", mirror " << m.mirror);
            const PointsAnalysis moved =
                AnalysePoints(Shuffled(Moved(c.points, m.angle, m.scale, m.dx, m.dy, m.mirror), 5), std::nullopt, 5);
            ExpectSameCounts(base, moved, m.scale, m.mirror);
            const PlanePoint expected = Moved({base.centre}, m.angle, m.scale, m.dx, m.dy, m.mirror).front();
            const double reach = m.scale * base.annuli.back().toDistance;
            EXPECT_NEAR(moved.centre.x, expected.x, 1e-9 * reach);
            EXPECT_NEAR(moved.centre.y, expected.y, 1e-9 * reach);
        }
    }
}

TEST(PointsAnalysis, VogelSpiralsShowConsecutiveNumbersOfTheirSequenceOutside)
{
    struct Case
    {
        double d;
        PairKind kind;
    };
    for (const Case& c : {Case{GOLDEN, PairKind::Fibonacci}, Case{LUCAS, PairKind::Lucas}}) {
        for (const int count : {500, 2000, 5000}) {
            SCOPED_TRACE(testing::Message() << "d " << c.d << ", " << count << " points");
            const PointsAnalysis a = AnalysePoints(VogelSpiral(c.d, count), std::nullopt, 5);
            const PointsAnnulus& outer = a.annuli.back();
            EXPECT_EQ(outer.kind, c.kind) << outer.pair.m << ", " << outer.pair.n;
            EXPECT_EQ(KindOf(outer.pair), c.kind);
            EXPECT_GT(outer.share, 0.5);
            ASSERT_TRUE(a.fitted);
            EXPECT_NEAR(a.divergence, c.d, 1e-8);
            // Each annulus with a clear pair outwards has numbers no smaller.
            for (std::size_t g = 1; g < a.annuli.size(); ++g) {
                if (a.annuli[g - 1].share > 0.9 && a.annuli[g].share > 0.9) {
                    EXPECT_LE(a.annuli[g - 1].pair.n, a.annuli[g].pair.n);
                }
            }
        }
    }
}

TEST(PointsAnalysis, HandednessIsTheTurnOfTheFamilyOfMOutwards)
{
    // Steps of 8 places turn by 8 d - 3 > 0 (counterclockwise), steps of 13
    // by 13 d - 5 < 0.
    const PointsAnalysis a = AnalysePoints(LogSpiralLattice(GOLDEN, 0.004, 800, -400), std::nullopt, 3);
    ASSERT_EQ(a.annuli[1].pair, (ParastichyPair{8, 13}));
    EXPECT_EQ(a.annuli[1].handedness, Handedness::Counterclockwise);
    EXPECT_GT(a.annuli[1].turnM, 0.0);
    EXPECT_LT(a.annuli[1].turnN, 0.0);
    const PointsAnalysis mirror =
        AnalysePoints(Moved(LogSpiralLattice(GOLDEN, 0.004, 800, -400), 0.0, 1.0, 0.0, 0.0, true), std::nullopt, 3);
    EXPECT_EQ(mirror.annuli[1].handedness, Handedness::Clockwise);
    EXPECT_STREQ(HandednessName(Handedness::Clockwise), "clockwise");
    EXPECT_STREQ(HandednessName(Handedness::Counterclockwise), "counterclockwise");
    EXPECT_EQ(HandednessName(Handedness::None), nullptr);
}

TEST(PointsAnalysis, AGivenCentreIsUsedAsItIs)
{
    const std::vector<PlanePoint> points = Moved(VogelSpiral(GOLDEN, 800), 0.0, 1.0, 5.0, 6.0);
    const PointsAnalysis a = AnalysePoints(points, PlanePoint{5.0, 6.0}, 4);
    EXPECT_TRUE(a.centreGiven);
    EXPECT_EQ(a.centre.x, 5.0);
    EXPECT_EQ(a.centre.y, 6.0);
    EXPECT_DOUBLE_EQ(a.annuli.front().fromDistance, 1.0);
    EXPECT_DOUBLE_EQ(a.annuli.back().toDistance, std::sqrt(800.0));
    const PointsAnalysis estimated = AnalysePoints(points, std::nullopt, 4);
    EXPECT_FALSE(estimated.centreGiven);
    EXPECT_NE(estimated.centre.x, 5.0);
    EXPECT_NEAR(estimated.centre.x, 5.0, 0.05);
}

TEST(PointsAnalysis, VoronoiCellsAreCountedWithinNineTenthsOfTheReach)
{
    const std::vector<PlanePoint> points = Jittered(VogelSpiral(GOLDEN, 400), 0.1, 4);
    const PlanePoint centre{0.0, 0.0};
    const PointsAnalysis a = AnalysePoints(points, centre, 3);
    double reach = 0.0;
    for (const PlanePoint& p : points)
        reach = std::max(reach, std::hypot(p.x, p.y));
    std::vector<int> counted;
    for (std::size_t i = 0; i < a.points.size(); ++i)
        if (std::hypot(a.points[i].x, a.points[i].y) <= 0.9 * reach)
            counted.push_back(static_cast<int>(i));
    std::vector<int> theirs = a.counted;
    std::sort(theirs.begin(), theirs.end());
    EXPECT_EQ(theirs, counted);

    // Each annulus' figures are those of the definition over its cells.
    int cells = 0;
    std::size_t next = 0;
    for (const PointsAnnulus& ring : a.annuli) {
        const std::vector<int> own(a.counted.begin() + static_cast<std::ptrdiff_t>(next),
                                   a.counted.begin() +
                                       static_cast<std::ptrdiff_t>(next + ring.voronoi.cells + ring.voronoi.unbounded));
        next += own.size();
        const ReferenceVoronoiSummary r = ReferenceVoronoi(a.points, own);
        EXPECT_EQ(ring.voronoi.cells, r.cells);
        EXPECT_EQ(ring.voronoi.sides, r.sides);
        EXPECT_NEAR(ring.voronoi.meanArea, r.meanArea, 1e-9);
        EXPECT_NEAR(ring.voronoi.covering, r.covering, 1e-9);
        EXPECT_NEAR(ring.voronoi.entropy, r.entropy, 1e-9);
        cells += ring.voronoi.cells;
    }
    EXPECT_EQ(cells, static_cast<int>(counted.size()));
    // Vogel's spiral packs evenly: about a third of the cells are not hexagons.
    EXPECT_GT(a.annuli[0].voronoi.covering, 0.6);
    EXPECT_LT(a.annuli[0].voronoi.areaCv, 0.1);
}

TEST(PointsAnalysis, SetsWithoutSpiralsHaveNoPairAndNoDivergence)
{
    // A random scatter: no lattice closes around the centre, so no annulus
    // has a pair, each says why, and nothing is fitted.
    std::vector<PlanePoint> scatter;
    CSplitMix random(23);
    for (int k = 0; k < 400; ++k)
        scatter.push_back({random.Next(), random.Next()});
    const PointsAnalysis a = AnalysePoints(scatter, std::nullopt, 3);
    EXPECT_FALSE(a.fitted);
    EXPECT_FALSE(a.reason.empty());
    EXPECT_TRUE(a.continuedFraction.terms.empty());
    for (const PointsAnnulus& ring : a.annuli) {
        EXPECT_TRUE(ring.pair.Empty());
        EXPECT_LT(ring.confidence, PAIR_CONFIDENCE);
        EXPECT_EQ(ring.reason, "no lattice of spirals in the annulus");
    }
}

// Small lattices of every shape, many rings over few points, with and
// without jitter: a reported pair is the lattice's principal pair, always.
// Only sets near a branch point, where a third vector is nearly as short
// and the contact pair is not one pair, are left unscored.
TEST(PointsAnalysis, SmallSetsReportOnlyTheirTruePair)
{
    CSplitMix random(7);
    int reported = 0;
    for (int t = 0; t < 400; ++t) {
        const double d = 0.5 * random.Next();
        const double h = 0.002 + 0.03 * random.Next();
        const int count = 20 + static_cast<int>(180.0 * random.Next());
        const int annuli = 1 + static_cast<int>(5.0 * random.Next());
        const double jitter = random.Next() < 0.5 ? 0.0 : 0.1 * random.Next();
        const LatticeReduction lattice = ReduceCylinderLattice(d, h);
        const LatticeVector sum = {0, 0, lattice.first.x + lattice.second.x, lattice.first.y + lattice.second.y};
        const LatticeVector difference = {0, 0, lattice.first.x - lattice.second.x, lattice.first.y - lattice.second.y};
        if (std::min(sum.Norm(), difference.Norm()) < 1.05 * lattice.second.Norm())
            continue;
        std::vector<PlanePoint> points = LogSpiralLattice(d, h, count);
        if (jitter > 0.0)
            points = Jittered(points, jitter, static_cast<std::uint64_t>(t));
        SCOPED_TRACE(testing::Message() << "d " << d << ", h " << h << ", " << count << " points, " << annuli
                                        << " annuli, jitter " << jitter);
        const PointsAnalysis a = AnalysePoints(points, std::nullopt, annuli);
        const ParastichyPair truth{static_cast<int>(std::min(lattice.m, lattice.n)),
                                   static_cast<int>(std::max(lattice.m, lattice.n))};
        for (const PointsAnnulus& ring : a.annuli) {
            if (ring.pair.Empty()) {
                EXPECT_FALSE(ring.reason.empty());
                EXPECT_LT(ring.confidence, PAIR_CONFIDENCE);
                continue;
            }
            ++reported;
            EXPECT_EQ(ring.pair, truth);
            EXPECT_EQ(ring.jugacy, 1);
            EXPECT_GE(ring.confidence, PAIR_CONFIDENCE);
            EXPECT_TRUE(ring.reason.empty());
        }
    }
    // Most rings of such sets do have a pair to report.
    EXPECT_GT(reported, 300);
}

// Points per node: J points of a node spread evenly around the centre,
// nodes at distance sqrt(k) turned by `divergence` from node to node.
std::vector<PlanePoint> Whorled(double divergence, int jugacy, int nodes)
{
    std::vector<PlanePoint> points;
    for (int k = 1; k <= nodes; ++k) {
        for (int j = 0; j < jugacy; ++j) {
            const double r = std::sqrt(static_cast<double>(k));
            const double a = 2.0 * std::numbers::pi * (divergence * k + static_cast<double>(j) / jugacy);
            points.push_back({r * std::cos(a), r * std::sin(a)});
        }
    }
    return points;
}

// A common factor of the counts is reported only where the points really
// repeat a J-th of a turn away: bijugate heads have double Fibonacci pairs,
// a spiral of one point per node never a pair with a common factor, and
// radial rows never (5, 5) or any pair but their lattice's.
TEST(PointsAnalysis, JugacyIsMeasuredNeverAnArtefact)
{
    struct Case
    {
        const char* name;
        std::vector<PlanePoint> points;
        int jugacy;
        double divergence; // as reported, folded; negative for none expected
    };
    const Case cases[] = {
        {"bijugate golden", Jittered(Whorled(GOLDEN / 2.0, 2, 1000), 0.05, 3), 2, GOLDEN / 2.0},
        {"trijugate golden", Jittered(Whorled(GOLDEN / 3.0, 3, 700), 0.05, 4), 3, GOLDEN / 3.0},
        {"golden", Jittered(VogelSpiral(GOLDEN, 2000), 0.1, 5), 1, GOLDEN},
        {"lucas", Jittered(VogelSpiral(LUCAS, 2000), 0.1, 6), 1, LUCAS},
        {"2/5", VogelSpiral(0.4, 2000), 1, -1.0},
        {"7/20", VogelSpiral(0.35, 2000), 1, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PointsAnalysis a = AnalysePoints(c.points, std::nullopt, 5);
        int pairs = 0;
        for (const PointsAnnulus& ring : a.annuli) {
            if (ring.pair.Empty())
                continue;
            ++pairs;
            EXPECT_EQ(std::gcd(ring.pair.m, ring.pair.n), c.jugacy) << ring.pair.m << ", " << ring.pair.n;
            EXPECT_EQ(ring.jugacy, c.jugacy);
            EXPECT_NE(ring.pair.m, ring.pair.n);
            if (c.jugacy == 2) {
                EXPECT_EQ(ring.kind, PairKind::DoubleFibonacci) << ring.pair.m << ", " << ring.pair.n;
            }
        }
        if (c.divergence < 0.0)
            continue;
        EXPECT_GE(pairs, 3);
        ASSERT_TRUE(a.fitted) << a.reason;
        EXPECT_NEAR(a.divergence, c.divergence, 1e-4);
        EXPECT_LE(std::fabs(a.divergence - c.divergence), 4.0 * a.divergenceUncertainty + 1e-9);
    }
}

// Two heads in one set, golden inside and Lucas outside: each ring reads
// its own lattice, and no divergence fits both, so none is reported.
TEST(PointsAnalysis, AnnuliThatDisagreeOnTheDivergenceGiveNone)
{
    std::vector<PlanePoint> points;
    for (int k = 1; k <= 3000; ++k) {
        const double d = k <= 1500 ? GOLDEN : LUCAS;
        const double r = std::sqrt(static_cast<double>(k));
        points.push_back({r * std::cos(2.0 * std::numbers::pi * d * k), r * std::sin(2.0 * std::numbers::pi * d * k)});
    }
    const PointsAnalysis a = AnalysePoints(points, PlanePoint{0.0, 0.0}, 6);
    ASSERT_FALSE(a.annuli.front().pair.Empty());
    ASSERT_FALSE(a.annuli.back().pair.Empty());
    EXPECT_EQ(a.annuli.front().kind, PairKind::Fibonacci);
    EXPECT_EQ(a.annuli.back().kind, PairKind::Lucas);
    EXPECT_FALSE(a.fitted);
    EXPECT_EQ(a.reason, "the annuli disagree on the divergence");
    EXPECT_TRUE(a.fitAnnuli.empty());
}

} // namespace
