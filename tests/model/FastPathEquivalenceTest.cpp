// The program's circle sizing and density sampling against the
// straightforward scans, on many patterns chosen to include the awkward ones:
// loci on a ray, exact rational turns (ties between equal gaps), tiny and
// huge windows, both progressions.

#include "PatternFixtures.h"
#include "ReferencePattern.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

namespace {

// Compares bytes, not values: 0.0 and -0.0 count as different, and two NaNs of the same pattern
// count as equal, where == would say the opposite in both cases.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct PatternCase
{
    bool arithmetic;
    double angle;
    double radius;
    int width;
    int height;
};

PatternCase RandomCase(std::mt19937_64& rng)
{
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto integer = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    PatternCase c;
    c.arithmetic = integer(0, 1) == 1;
    // Cases 3 and 4 both reach the default, so two draws in five are uniform and the other three
    // give a ray, a rational turn or the fixed 0.381966.
    switch (integer(0, 4)) {
    case 0:
        c.angle = 0.0;
        break;
    case 1:
        // The quotient may exceed one turn: 20 over 1 gives 20.0, while 7 over 14 gives 0.5.
        c.angle = static_cast<double>(integer(1, 20)) / integer(1, 21);
        break;
    case 2:
        c.angle = 0.381966;
        break;
    default:
        c.angle = uniform(0.0, 1.0);
    }
    // One arithmetic case in three is forced into the narrow 0.1 to 0.5 range, which a uniform
    // draw up to 30 would seldom hit.
    c.radius = c.arithmetic ? (integer(0, 2) == 0 ? uniform(0.1, 0.5) : uniform(0.1, 30.0)) : uniform(0.005, 1.5);
    c.width = integer(360, 3840);
    c.height = integer(290, 2160);
    return c;
}

std::unique_ptr<CTestView> Place(const PatternCase& c)
{
    return MakeLaidOutPattern(c.arithmetic, c.angle, c.radius, c.width, c.height);
}

// The ASSERT macros return only from this helper, so a caller that goes on afterwards has to test
// HasFatalFailure itself. Locus 0 has no earlier neighbour, so its constrainedBy is not compared.
void ExpectSameCircles(const CTestView& fast, const CTestView& reference, const PatternCase& c)
{
    ASSERT_EQ(fast.m_nLoci, reference.m_nLoci);
    for (int i = 0; i < fast.m_nLoci; ++i) {
        ASSERT_TRUE(SameBits(fast.m_loci[i].radius, reference.m_loci[i].radius))
            << "locus " << i << " angle " << c.angle << " radius " << c.radius << " arithmetic " << c.arithmetic
            << " size " << c.width << "x" << c.height << ": " << fast.m_loci[i].radius << " vs "
            << reference.m_loci[i].radius;
        if (i > 0) {
            ASSERT_EQ(fast.m_loci[i].constrainedBy, reference.m_loci[i].constrainedBy)
                << "locus " << i << " angle " << c.angle << " radius " << c.radius << " arithmetic " << c.arithmetic;
        }
    }
}

} // namespace

TEST(FastPathEquivalence, CircleSizingAndDensityMatchTheStraightforwardScans)
{
    std::mt19937_64 rng(1500);
    for (int run = 0; run < 10000; ++run) {
        const PatternCase c = RandomCase(rng);
        auto fast = Place(c);
        // Place has already sized the circles. The copy shares those exact positions, and the
        // reference scan then works out its own radii on it.
        auto reference = std::make_unique<CTestView>(*fast);
        ReferenceLimitCircleRadii(*reference);
        ExpectSameCircles(*fast, *reference, c);
        if (HasFatalFailure())
            return;

        const int count = std::uniform_int_distribution<int>(2, 1000)(rng);
        const double low = fast->m_loci[0].distance;
        const double high = fast->m_loci[fast->m_nLoci - 1].distance;
        // By now both patterns hold identical radii, so a difference in the samples comes from the
        // sampling and not from the sizing.
        fast->SampleDensity(low, high, count);
        ReferenceSampleDensity(*reference, low, high, count);
        ASSERT_EQ(fast->m_nDensityCount, reference->m_nDensityCount);
        ASSERT_TRUE(SameBits(fast->m_dMaxDensity, reference->m_dMaxDensity)) << run;
        ASSERT_TRUE(SameBits(fast->m_dMaxDensityRadius, reference->m_dMaxDensityRadius)) << run;
        for (int s = 0; s < fast->m_nDensityCount; ++s) {
            ASSERT_TRUE(SameBits(fast->m_density[s].density, reference->m_density[s].density))
                << "run " << run << " sample " << s;
            ASSERT_TRUE(SameBits(fast->m_density[s].radius, reference->m_density[s].radius));
        }
    }
}

// Loci laid out by hand so that many gaps tie exactly: a square lattice of
// equal circles, where every later locus has several nearest neighbours.
TEST(FastPathEquivalence, LatticeTiesGoToTheHigherIndex)
{
    auto fast = std::make_unique<CTestView>();
    fast->m_dAngleStep = 0.0;
    fast->m_dFirstRadius = 0.0;
    fast->m_dRadiusStep = 10.0;
    for (int row = 0; row < 30; ++row)
        for (int col = 0; col < 30; ++col) {
            Locus& l = fast->m_loci[fast->m_nLoci++];
            l.x = 100.0 + 10.0 * col;
            l.y = 100.0 + 10.0 * row;
            // The distance is just the row-major index, which keeps the loci in ascending order.
            // Row 2, column 3 becomes locus 63 at (130, 120) with distance 63.
            l.distance = row * 30 + col;
        }
    // Copied before either sizing runs, so both start from the same untouched table.
    auto reference = std::make_unique<CTestView>(*fast);
    fast->LimitCircleRadii();
    ReferenceLimitCircleRadii(*reference);
    // The case is used only in failure messages, so its zeros have no effect on the comparison.
    ExpectSameCircles(*fast, *reference, PatternCase{false, 0.0, 0.0, 0, 0});
}
