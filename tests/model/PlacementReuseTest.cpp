// ComputeLoci keeps what depends on the angle step alone from one call to the
// next, and the polar index takes each locus' sector from its placement
// angle. Whatever sequence of changes comes, every table must be the one the
// straightforward computation makes from scratch, to the bit.

#include "ReferenceComputeLoci.h"
#include "model/PolarIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace {

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every value ComputeLoci writes, compared with the straightforward run on a
// copy of the same state.
void ExpectSameAsFromScratch(const CTestView& before, const CTestView& after, const std::string& what)
{
    auto reference = std::make_unique<CTestView>(before);
    ReferenceComputeLoci(*reference);
    ASSERT_EQ(after.m_nLoci, reference->m_nLoci) << what;
    ASSERT_TRUE(SameBits(after.m_dAngleStep, reference->m_dAngleStep)) << what;
    ASSERT_TRUE(SameBits(after.m_dRadiusStep, reference->m_dRadiusStep)) << what;
    ASSERT_TRUE(SameBits(after.m_dFirstRadius, reference->m_dFirstRadius)) << what;
    ASSERT_EQ(after.m_nConnectInterval, reference->m_nConnectInterval) << what;
    ASSERT_TRUE(SameBits(after.m_dSelectedFraction, reference->m_dSelectedFraction)) << what;
    for (int i = 0; i < after.m_nLoci; ++i) {
        const Locus& a = after.m_loci[i];
        const Locus& b = reference->m_loci[i];
        ASSERT_TRUE(SameBits(a.angle, b.angle) && SameBits(a.distance, b.distance) && SameBits(a.x, b.x) &&
                    SameBits(a.y, b.y))
            << what << ", locus " << i << " placed at " << a.x << "," << a.y << " not " << b.x << "," << b.y;
        ASSERT_TRUE(SameBits(a.radius, b.radius)) << what << ", locus " << i << ": " << a.radius << " vs " << b.radius;
        ASSERT_EQ(a.constrainedBy, b.constrainedBy) << what << ", locus " << i;
    }
}

// The changes a user, an animation, a resize or a sweep make between two
// computations, weighted towards the common one: only the radius moves.
class CChangeMaker
{
public:
    explicit CChangeMaker(std::uint64_t seed) : m_rng(seed) {}

    std::string Change(CTestView& m)
    {
        switch (Int(0, 19)) {
        case 0:
        case 1: {
            const ViewLayout layout = m.ApplyLayout(Int(0, 2) == 0 ? Int(1, 300) : Int(300, 2600), Int(100, 1500));
            m.m_nSliderRange = layout.sliderRange;
            return "resize";
        }
        case 2:
            m.m_bArithmeticRadius = !m.m_bArithmeticRadius;
            return "progression";
        case 3:
            m.m_bShowSliders = !m.m_bShowSliders;
            return "sliders shown";
        case 4:
            m.m_bShowFractionControl = !m.m_bShowFractionControl;
            return "fraction selector shown";
        case 5:
            m.m_bSweepPoint = !m.m_bSweepPoint;
            return "sweep override";
        case 6:
            m.m_bFractionSelected = !m.m_bFractionSelected;
            m.m_dSelectedFraction = Int(0, 1) ? -1.0 : static_cast<double>(Int(1, 12)) / Int(2, 13);
            return "fraction selected";
        case 7:
        case 8: {
            // A new angle, sometimes one used before, sometimes one a
            // single unit in the last place away from the last.
            const double fraction = AngleFraction(m);
            m.m_dPointAngle = fraction;
            m.m_nAngleSliderPos = Int(0, std::max(0, m.m_nSliderRange - 1));
            return "angle";
        }
        case 9:
            m.m_nConnectInterval = Int(0, 1499);
            return "connection interval";
        default:
            m.m_dPointRadius = RadiusStep(m);
            m.m_nRadiusSliderPos = Int(0, std::max(0, m.m_nSliderRange - 1));
            return "radius";
        }
    }

private:
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }

    double AngleFraction(const CTestView& m)
    {
        switch (Int(0, 7)) {
        case 0:
            return 0.0;
        case 1:
            return static_cast<double>(Int(1, 20)) / Int(1, 21);
        case 2:
            return m_dRememberedAngle;
        case 3:
            return std::nextafter(m.m_dPointAngle, 2.0);
        case 4:
            return Uniform(-3.0, 3.0);
        case 5:
            return 0.381966;
        default:
            return m_dRememberedAngle = Uniform(0.0, 1.0);
        }
    }

    double RadiusStep(const CTestView& m)
    {
        if (m.m_bArithmeticRadius)
            return Int(0, 3) == 0 ? Uniform(0.05, 0.3) : Uniform(0.1, 20.0);
        return Int(0, 3) == 0 ? Uniform(0.005, 0.02) : Uniform(0.0, 1.2);
    }

    std::mt19937_64 m_rng;
    double m_dRememberedAngle = 0.25;
};

} // namespace

TEST(PlacementReuse, EverySequenceOfChangesGivesTheTablesOfAFreshComputation)
{
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        CChangeMaker changes(seed);
        auto m = std::make_unique<CTestView>();
        const ViewLayout layout = m->ApplyLayout(627, 479);
        m->m_nSliderRange = layout.sliderRange;
        m->m_dPointRadius = 0.1;
        std::string history;
        for (int step = 0; step < 400; ++step) {
            const std::string change = changes.Change(*m);
            history = change + (history.size() < 200 ? ", " + history : std::string());
            const auto before = std::make_unique<CTestView>(*m);
            m->ComputeLoci();
            ExpectSameAsFromScratch(
                *before, *m, "seed " + std::to_string(seed) + " step " + std::to_string(step) + " after " + history);
            if (HasFatalFailure())
                return;
        }
    }
}

// The sweep's order: every radius of one angle in a row, on 1500-locus
// patterns, then the next angle; and back to an angle computed before.
TEST(PlacementReuse, SweepOrderOnFullPatterns)
{
    auto m = std::make_unique<CTestView>();
    m->m_bArithmeticRadius = true;
    m->ApplyLayout(1920, 1080);
    m->m_bSweepPoint = true;
    for (const double angle : {0.381966, 0.25, 0.7071, 0.381966}) {
        for (const double radius : {0.1, 0.125, 0.15, 0.2, 0.12}) {
            m->m_dPointAngle = angle;
            m->m_dPointRadius = radius;
            const auto before = std::make_unique<CTestView>(*m);
            m->ComputeLoci();
            ASSERT_EQ(m->m_nLoci, MAX_LOCI);
            ExpectSameAsFromScratch(*before, *m,
                                    "angle " + std::to_string(angle) + " radius " + std::to_string(radius));
        }
    }
}

// Callers write the members directly: a step set by hand, or centres moved,
// and circle sizing alone run again, must not meet anything kept from the
// last placement.
TEST(PlacementReuse, CircleSizingAloneSeesTheMembersAsWritten)
{
    auto m = std::make_unique<CTestView>();
    m->ApplyLayout(800, 600);
    m->m_bSweepPoint = true;
    m->m_dPointAngle = 0.381966;
    m->m_dPointRadius = 0.02;
    m->ComputeLoci();
    ASSERT_GT(m->m_nLoci, 100);

    struct Edit
    {
        const char* name;
        void (*apply)(CTestView&);
    };
    const Edit edits[] = {
        {"step written by hand", [](CTestView& model) { model.m_dAngleStep = 1.0; }},
        {"centres turned a quarter",
         [](CTestView& model) {
             const double cx = model.PatternCentreX();
             const double cy = model.PatternCentreY();
             for (int i = 0; i < model.m_nLoci; ++i) {
                 Locus& l = model.m_loci[i];
                 const double dx = l.x - cx;
                 l.x = cx - (l.y - cy);
                 l.y = cy + dx;
             }
         }},
        {"loci dropped", [](CTestView& model) { model.m_nLoci = model.m_nLoci / 3; }},
    };
    for (const Edit& edit : edits) {
        edit.apply(*m);
        auto reference = std::make_unique<CTestView>(*m);
        m->LimitCircleRadii();
        ReferenceLimitCircleRadii(*reference);
        for (int i = 0; i < m->m_nLoci; ++i) {
            ASSERT_TRUE(SameBits(m->m_loci[i].radius, reference->m_loci[i].radius)) << edit.name << ", locus " << i;
            if (i > 0) {
                ASSERT_EQ(m->m_loci[i].constrainedBy, reference->m_loci[i].constrainedBy)
                    << edit.name << ", locus " << i;
            }
        }
    }
}

// A hint is taken only where the placement certainly put the centre in the
// hinted sector: there it must agree with the sector measured from the
// position. Checked on placements far from and close to the origin's
// magnitude, at angles of every size, including those that fall next to a
// sector edge.
TEST(PlacementReuse, SectorHintsAgreeWithTheMeasuredSector)
{
    std::mt19937_64 rng(64);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    int taken = 0;
    int refused = 0;
    for (int run = 0; run < 200000; ++run) {
        double angle;
        switch (run % 4) {
        case 0:
            angle = uniform(-30000.0, 30000.0);
            break;
        case 1:
            angle = uniform(0.0, 7.0);
            break;
        // Right at a sector edge, give or take a few units in the last place.
        case 2:
            angle = std::nextafter(std::round(uniform(-500.0, 500.0)) * 0.09817477042468103, run % 8 ? 1e9 : -1e9);
            break;
        default:
            angle = 0.09817477042468103 * static_cast<double>(run % 129);
        }
        const double distance = run % 3 == 0 ? uniform(0.0, 2.0) : std::exp(uniform(-5.0, 14.0));
        const double originX = run % 5 == 0 ? uniform(0.0, 1e6) : uniform(0.0, 3000.0);
        const double originY = uniform(0.0, 3000.0);
        const double x = distance * std::cos(angle) + originX;
        const double y = distance * std::sin(angle) + originY;
        const SectorHint hint = CPolarIndex::HintForAngle(angle);
        if (!CPolarIndex::HintHolds(hint, distance, x, y)) {
            ++refused;
            continue;
        }
        ++taken;
        ASSERT_EQ(hint.sector, CPolarIndex::SectorOf(x - originX, y - originY))
            << "angle " << angle << " distance " << distance << " origin " << originX << "," << originY;
    }
    // Half the angles are drawn at random, and those are nowhere near an
    // edge: nearly all of them must be taken.
    EXPECT_GT(taken, 90000);
    EXPECT_GT(refused, 50000);
}

// The hint's edge distance is a lower bound on the true one, worked out in
// extended precision.
TEST(PlacementReuse, SectorHintEdgeIsALowerBound)
{
    std::mt19937_64 rng(65);
    const long double sectorWidth = 3.141592653589793238462643383279502884L / 32;
    for (int run = 0; run < 100000; ++run) {
        const double angle = std::uniform_real_distribution<double>(-3000.0, 3000.0)(rng);
        const SectorHint hint = CPolarIndex::HintForAngle(angle);
        if (hint.edge < 0)
            continue;
        const long double u = static_cast<long double>(angle) / sectorWidth;
        const long double whole = std::floor(u);
        const long double edge = std::min(u - whole, whole + 1 - u) * sectorWidth;
        ASSERT_LE(static_cast<long double>(hint.edge), edge) << angle;
        const long long sector = ((static_cast<long long>(whole) % 64) + 64 + 32) % 64;
        ASSERT_EQ(hint.sector, sector) << angle;
    }
}
