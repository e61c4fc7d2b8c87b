// SampleMaxDensity skips the arc cosines of samples that cannot hold the
// maximum. Its bounds must hold for every computed share, and its outcome
// must be SampleDensity's to the bit.

#include "PatternFixtures.h"
#include "ReferencePattern.h"
#include "model/ArcShare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr double TWO_PI = 6.28318530678;

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

double Share(double q)
{
    return 2 * std::acos(q) / TWO_PI;
}

// Runs both samplings on copies of `m` and compares what the export reads.
void ExpectSameMaximum(const CTestView& m, double low, double high, int count, const char* what)
{
    auto full = std::make_unique<CTestView>(m);
    auto shortcut = std::make_unique<CTestView>(m);
    full->SampleDensity(low, high, count);
    shortcut->SampleMaxDensity(low, high, count);
    ASSERT_EQ(shortcut->m_nDensityCount, full->m_nDensityCount) << what;
    ASSERT_TRUE(SameBits(shortcut->m_dMaxDensity, full->m_dMaxDensity))
        << what << ": " << shortcut->m_dMaxDensity << " vs " << full->m_dMaxDensity;
    ASSERT_TRUE(SameBits(shortcut->m_dMaxDensityRadius, full->m_dMaxDensityRadius))
        << what << ": " << shortcut->m_dMaxDensityRadius << " vs " << full->m_dMaxDensityRadius;
}

} // namespace

// Cosines to try: every interval edge of the three pieces (in q, or in
// sqrt(1 -+ q)) give or take a few units in the last place, and points
// spread over each interval.
std::vector<double> CosinesToTry()
{
    std::vector<double> q;
    std::mt19937_64 rng(2048);
    const int n = CArcShareBounds::INTERVALS;
    auto around = [&q](double centre) {
        double below = centre;
        double above = centre;
        for (int ulp = 0; ulp < 4; ++ulp) {
            q.push_back(below);
            q.push_back(above);
            below = std::nextafter(below, -2.0);
            above = std::nextafter(above, 2.0);
        }
    };
    for (int i = 0; i <= n; ++i) {
        const double s = 0.75 * i / n;
        around(1.0 - s * s);
        around(-1.0 + s * s);
        around(-0.5 + 1.0 * i / n);
        for (int k = 0; k < 16; ++k) {
            const double t = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
            const double inside = 0.75 * (i + t) / n;
            q.push_back(1.0 - inside * inside);
            q.push_back(-1.0 + inside * inside);
            q.push_back(-0.5 + (i + t) / n);
        }
    }
    for (const double edge : {-1.0, -0.5, 0.5, 1.0})
        around(edge);
    // Tiny arcs: the cosines of distant loci.
    for (double s = 1e-9; s < 1e-2; s *= 1.37)
        q.push_back(1.0 - s * s);
    std::vector<double> inside;
    for (const double c : q) {
        if (c > -1.0 && c < 1.0)
            inside.push_back(c);
    }
    return inside;
}

TEST(ArcShareBounds, HoldForEveryCosineTried)
{
    const CArcShareBounds bounds(TWO_PI);
    const std::vector<double> cosines = CosinesToTry();
    ASSERT_GT(cosines.size(), 15000u);
    for (const double q : cosines) {
        const ShareBounds b = bounds.ForCosine(q);
        ASSERT_LE(b.low, Share(q)) << "q " << q;
        ASSERT_GE(b.high, Share(q)) << "q " << q;
    }
}

// The proof's error: a chord's w^2 / 8 times the steepest curvature, and the
// margin of 1e-12. For 256 intervals that is below 5e-7 of a turn either
// side anywhere, and below 1e-9 for the tiny arcs of distant loci, where the
// curvature in sqrt(1 - q) vanishes.
TEST(ArcShareBounds, AreTightEverywhere)
{
    const CArcShareBounds bounds(TWO_PI);
    double widest = 0.0;
    for (const double q : CosinesToTry()) {
        const ShareBounds b = bounds.ForCosine(q);
        widest = std::max(widest, b.high - b.low);
    }
    EXPECT_LT(widest, 1e-6);
    const ShareBounds tiny = bounds.ForCosine(1.0 - 1e-10);
    EXPECT_LT(tiny.high - tiny.low, 2e-9);
}

TEST(ArcShareBounds, SpecialCasesAreExact)
{
    const CArcShareBounds bounds(TWO_PI);
    struct Case
    {
        double r;
        double R;
        double d;
    };
    for (const Case c : {Case{5.0, 0.0, 5.0}, Case{5.0, -1.0, 5.0}, Case{0.0, 3.0, 2.0}, Case{0.0, 3.0, 4.0},
                         Case{1.0, 10.0, 2.0}, Case{10.0, 1.0, 2.0}}) {
        const ShareBounds b = bounds.Bound(c.r, c.R, c.d);
        const double share = ArcShare(c.r, c.R, c.d, TWO_PI);
        EXPECT_TRUE(SameBits(b.low, share) && SameBits(b.high, share)) << c.r << " " << c.R << " " << c.d;
    }
    // The whole circle is the arc cosine of -1 over the full circle.
    EXPECT_TRUE(SameBits(ArcShare(1.0, 10.0, 2.0, TWO_PI), 2 * std::acos(-1.0) / TWO_PI));
    // No number: no bound at all, so that the sample is worked out.
    const ShareBounds none = bounds.Bound(std::nan(""), 1.0, 2.0);
    EXPECT_EQ(none.low, -HUGE_VAL);
    EXPECT_EQ(none.high, HUGE_VAL);
}

// Sums of bounds in the order of the run bracket the computed density, on
// crossings drawn at random.
TEST(ArcShareBounds, SumsBracketTheComputedDensity)
{
    const CArcShareBounds bounds(TWO_PI);
    std::mt19937_64 rng(7);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    for (int run = 0; run < 20000; ++run) {
        const double d = uniform(0.5, 500.0);
        double density = 0.0;
        double lower = 0.0;
        double upper = 0.0;
        const int loci = 1 + run % 60;
        for (int k = 0; k < loci; ++k) {
            const double r = d + uniform(-20.0, 20.0);
            const double R = run % 2 ? std::fabs(d - r) + uniform(0.0, 1e-9) : uniform(0.0, 25.0);
            const ShareBounds b = bounds.Bound(r, R, d);
            density = density + ArcShare(r, R, d, TWO_PI);
            lower = lower + b.low;
            upper = upper + b.high;
        }
        ASSERT_LE(lower, density) << run;
        ASSERT_GE(upper, density) << run;
    }
}

TEST(SampleMaxDensity, MatchesTheFullSamplingOnRandomPatterns)
{
    std::mt19937_64 rng(1001);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto integer = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto m = std::make_unique<CTestView>();
    m->m_bSweepPoint = true;
    for (int run = 0; run < 3000; ++run) {
        m->m_bArithmeticRadius = integer(0, 1) == 1;
        m->ApplyLayout(integer(50, 2400), integer(50, 1400));
        switch (integer(0, 3)) {
        case 0:
            m->m_dPointAngle = static_cast<double>(integer(1, 20)) / integer(1, 21);
            break;
        case 1:
            m->m_dPointAngle = 0.381966;
            break;
        default:
            m->m_dPointAngle = uniform(0.0, 1.0);
        }
        m->m_dPointRadius = m->m_bArithmeticRadius ? uniform(0.1, 12.0) : uniform(0.005, 1.0);
        m->ComputeLoci();
        // The distance of the last maximum stays when none is found; make
        // it recognisable.
        m->m_dMaxDensityRadius = -7.0;
        const double low = m->m_loci[0].distance;
        const double high = m->m_loci[m->m_nLoci - 1].distance;
        ExpectSameMaximum(*m, low, high, integer(0, 3) == 0 ? integer(2, 1000) : 200, "pattern");
        ExpectSameMaximum(*m, low + uniform(0.0, 5.0), uniform(0.0, 2 * high), integer(-3, 1200), "odd range");
        if (HasFatalFailure())
            return;
    }
}

struct HandCase
{
    const char* name;
    std::initializer_list<std::pair<double, double>> loci;
    double low;
    double high;
    int count;
};

// Ties between equal maxima (the first stays), no density at all (the last
// distance stays), a locus on the centre, circles of no size, a run that
// holds circles the sampling circle misses, and not-a-number radii.
TEST(SampleMaxDensity, MatchesTheFullSamplingOnAwkwardTables)
{
    const HandCase cases[] = {
        {"equal maxima", {{10.0, 2.0}, {30.0, 2.0}, {50.0, 2.0}}, 0.0, 60.0, 60},
        {"nothing found", {{10.0, 0.0}, {20.0, -3.0}}, 0.0, 30.0, 10},
        {"locus on the centre", {{0.0, 4.0}, {5.0, 1.0}, {9.0, 2.5}}, 0.0, 12.0, 100},
        {"circles missed inside the run", {{10.0, 9.0}, {11.0, 0.5}, {12.0, 8.0}}, 0.0, 25.0, 300},
        {"radius not a number", {{10.0, std::nan("")}, {12.0, 3.0}}, 0.0, 20.0, 50},
        {"distance not a number", {{std::nan(""), 1.0}, {12.0, 3.0}}, 0.0, 20.0, 50},
        {"single locus", {{0.333, 0.1665}}, 0.333, 0.333, 1000},
        {"overlapping circles above 1", {{10.0, 10.0}, {10.5, 10.0}, {11.0, 10.0}}, 0.0, 20.0, 1000},
    };
    for (const HandCase& c : cases) {
        auto m = Loci(c.loci);
        m->m_dMaxDensityRadius = -7.0;
        ExpectSameMaximum(*m, c.low, c.high, c.count, c.name);
    }
}

TEST(SampleMaxDensity, LeavesTheDensityTableAlone)
{
    auto m = Loci({{10.0, 2.0}, {14.0, 3.0}, {20.0, 2.0}});
    for (DensitySample& s : m->m_density)
        s = DensitySample{-1.0, -2.0};
    m->SampleMaxDensity(0.0, 25.0, 500);
    EXPECT_GT(m->m_dMaxDensity, 0.0);
    for (const DensitySample& s : m->m_density) {
        ASSERT_EQ(s.radius, -1.0);
        ASSERT_EQ(s.density, -2.0);
    }
}
