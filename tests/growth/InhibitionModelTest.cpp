#include "growth/InhibitionModel.h"
#include "growth/GrowthAnalysis.h"
#include "growth/InhibitionEnergy.h"
#include "growth/TurnTrig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

// The energy of a newborn at `turns` from every earlier primordium, summed
// straight from the definition.
double PlainEnergy(const InhibitionRun& run, int k, double turns)
{
    const InhibitionSettings& s = run.settings;
    double energy = 0.0;
    for (int i = 0; i < k; ++i) {
        double grown = 0.0;
        for (int j = i + 1; j <= k; ++j)
            grown += PeriodG(s, j);
        const double rho = std::exp(grown);
        const double a = GROWTH_TWO_PI * run.primordia[i].angle;
        const double dx = std::cos(GROWTH_TWO_PI * turns) - rho * std::cos(a);
        const double dy = std::sin(GROWTH_TWO_PI * turns) - rho * std::sin(a);
        energy += std::pow(dx * dx + dy * dy, -s.exponent / 2.0);
    }
    return energy;
}

// Brute force: a fine grid, every grid valley refined by golden section.
double BruteMinimum(const InhibitionRun& run, int k)
{
    constexpr int GRID = 20000;
    std::vector<double> values(GRID);
    for (int i = 0; i < GRID; ++i)
        values[i] = PlainEnergy(run, k, static_cast<double>(i) / GRID);
    double best = values[0];
    for (int i = 0; i < GRID; ++i) {
        const double left = values[(i + GRID - 1) % GRID];
        const double right = values[(i + 1) % GRID];
        if (values[i] > left || values[i] > right)
            continue;
        double a = static_cast<double>(i - 1) / GRID;
        double b = static_cast<double>(i + 1) / GRID;
        const double r = (std::sqrt(5.0) - 1.0) / 2.0;
        for (int step = 0; step < 80; ++step) {
            const double c = b - r * (b - a);
            const double d = a + r * (b - a);
            if (PlainEnergy(run, k, c) < PlainEnergy(run, k, d))
                b = d;
            else
                a = c;
        }
        best = std::min(best, PlainEnergy(run, k, 0.5 * (a + b)));
    }
    return best;
}

bool IsFibonacciPair(int m, int n)
{
    int a = 1;
    int b = 1;
    while (b < n) {
        const int c = a + b;
        a = b;
        b = c;
    }
    return (m == a && n == b) || (m == 1 && n == 1) || (m == 1 && n == 2);
}

} // namespace

TEST(InhibitionModel, EveryPrimordiumIsAtTheGlobalMinimumOfItsEnergy)
{
    const InhibitionSettings cases[] = {
        {12, 0.3, 0.3, 3.0, 1, 0.0},    {12, 0.08, 0.08, 3.0, 2, 0.4}, {10, 1.5, 0.1, 3.0, 1, 0.0},
        {10, 0.15, 0.15, 1.0, 3, 0.21}, {10, 0.2, 0.05, 6.0, 1, 0.0},  {9, 0.02, 0.02, 3.0, 2, 0.37},
    };
    for (const InhibitionSettings& s : cases) {
        const InhibitionRun run = RunInhibition(s);
        ASSERT_EQ(static_cast<int>(run.primordia.size()), s.count);
        for (int k = s.startCount; k < s.count; ++k) {
            const Primordium& p = run.primordia[k];
            const double brute = BruteMinimum(run, k);
            const double here = PlainEnergy(run, k, p.angle);
            EXPECT_LE(here, brute * (1.0 + 1e-9)) << "G " << s.gFirst << " primordium " << k;
            EXPECT_NEAR(p.energy, here, here * 1e-12) << "G " << s.gFirst << " primordium " << k;
        }
    }
}

TEST(InhibitionModel, TiesGoToTheSmallerAngle)
{
    // A lone source: the far side. Two opposite ones: the quarter turn, not
    // its mirror image.
    const CInhibitionEnergy lone(3.0, {{1.5, 0.0, 1.5, 0.0}});
    EXPECT_EQ(lone.GlobalMinimum().turns, 0.5);
    const CInhibitionEnergy opposite(3.0, {{0.0, 2.0, 2.0, 0.25}, {0.0, -2.0, 2.0, 0.75}});
    EXPECT_NEAR(opposite.GlobalMinimum().turns, 0.0, 1e-12);
    const CInhibitionEnergy pair(3.0, {{1.2, 0.0, 1.2, 0.0}, {-1.5, 0.0, 1.5, 0.5}});
    const EnergyMinimum m = pair.GlobalMinimum();
    EXPECT_GT(m.turns, 0.0);
    EXPECT_LT(m.turns, 0.5);
    EXPECT_NEAR(pair.Energy(1.0 - m.turns), m.energy, m.energy * 1e-14);
}

TEST(InhibitionModel, TheBottomOfAFlatValleyIsWhereTheSlopeVanishes)
{
    // Distichy turned by `line`: every source on the line at that angle,
    // the newest opposite. The energy is symmetric about the line, so the
    // newborn belongs exactly on it. Near G = 0.77, where the line stops
    // being a minimum, the valley is so flat that the energy's rounding
    // cannot tell the bottom from points 1e-8 turn away; the slope can, and
    // a push of 1e-9 turn must not be lost in the search.
    for (const double g : {0.8, 0.9, 2.0}) {
        for (const double line : {0.0, 1e-9, 3e-7, 0.1, 0.3}) {
            std::vector<EnergySource> sources;
            for (int age = 1; age <= 30; ++age) {
                const double rho = std::exp(g * age);
                double turns = line + (age % 2 == 1 ? 0.5 : 0.0);
                turns -= std::floor(turns);
                const TurnCosSin place = CosSinOfTurns(turns);
                sources.push_back({rho * place.cos, rho * place.sin, rho, turns});
            }
            const EnergyMinimum bottom = CInhibitionEnergy(3.0, sources).GlobalMinimum();
            EXPECT_NEAR(ReducedDivergence(line, bottom.turns), 0.0, 1e-13) << "G " << g << " line " << line;
        }
    }
}

TEST(InhibitionModel, LargeGrowthGivesDistichy)
{
    // Stable distichy takes the push off the mirror line back: no later
    // divergence is further from a half turn than the push, and the last
    // tenth is at it to rounding.
    for (const double g : {1.0, 2.0, 7.5, 20.0}) {
        const InhibitionRun run = RunInhibition({40, g, g, 3.0, 1, 0.0});
        for (int k = 2; k < 40; ++k) {
            const double off = 0.5 - std::fabs(run.primordia[k].divergence);
            ASSERT_LE(off, SYMMETRY_BREAKING_TURNS) << "G " << g << " primordium " << k;
            if (k >= 36) {
                ASSERT_LT(off, 1e-14) << "G " << g << " primordium " << k;
            }
        }
        EXPECT_NEAR(run.meanDivergenceDegrees, 180.0, 1e-10) << "G " << g;
        EXPECT_LT(run.sdDivergenceDegrees, 1e-10) << "G " << g;
    }
}

TEST(InhibitionModel, OnlyAStartOnTheMirrorLineIsPushedOffIt)
{
    const struct
    {
        int startCount;
        double startDivergence;
        double angle1; // where primordium 1 is
    } cases[] = {
        {1, 0.0, 0.5 + SYMMETRY_BREAKING_TURNS}, // the model's own far side
        {2, 0.5, 0.5 + SYMMETRY_BREAKING_TURNS},
        {2, -0.5, 0.5 + SYMMETRY_BREAKING_TURNS},
        {3, 0.5, 0.5 + SYMMETRY_BREAKING_TURNS},
        {2, 0.0, SYMMETRY_BREAKING_TURNS},
        {2, 1.0, SYMMETRY_BREAKING_TURNS},
        {2, 0.3, 0.3},
        {2, 0.5000001, 0.5000001},
        {2, 0.4999999999999999, 0.4999999999999999},
    };
    for (const auto& c : cases) {
        const InhibitionRun run = RunInhibition({6, 1.0, 1.0, 3.0, c.startCount, c.startDivergence});
        EXPECT_EQ(run.primordia[0].angle, 0.0) << c.startCount << ":" << c.startDivergence;
        EXPECT_EQ(run.primordia[1].angle, c.angle1) << c.startCount << ":" << c.startDivergence;
        // Only primordium 1 is moved: a third start primordium stays on
        // the line, where 2 D puts it.
        if (c.startCount == 3) {
            EXPECT_EQ(run.primordia[2].angle, 0.0);
        }
    }
    // Placed by the model or given as a start, the pushed primordium 1 is
    // the same, and so is all that follows.
    const InhibitionRun own = RunInhibition({60, 0.7, 0.7, 3.0, 1, 0.0});
    const InhibitionRun given = RunInhibition({60, 0.7, 0.7, 3.0, 2, 0.5});
    for (int k = 1; k < 60; ++k)
        ASSERT_EQ(own.primordia[k].angle, given.primordia[k].angle) << k;
}

TEST(InhibitionModel, ASymmetricStartLeavesDistichyOnlyWhereItIsUnstable)
{
    // Distichy is unstable below G = 0.86 or so. There a start on the
    // mirror line must end where one pushed off it by hand does, and where
    // an asymmetric start does; above, it must stay distichous.
    const struct
    {
        double g;
        bool leaves;
    } cases[] = {{0.5, true}, {0.8, true}, {0.84, true}, {0.9, false}, {1.2, false}, {2.0, false}};
    for (const auto& c : cases) {
        const InhibitionRun onLine = RunInhibition({150, c.g, c.g, 3.0, 2, 0.5});
        const InhibitionRun byHand = RunInhibition({150, c.g, c.g, 3.0, 2, 0.5000001});
        const InhibitionRun aside = RunInhibition({150, c.g, c.g, 3.0, 2, 0.382});
        EXPECT_NEAR(onLine.meanDivergenceDegrees, byHand.meanDivergenceDegrees, 1e-4) << "G " << c.g;
        EXPECT_NEAR(onLine.meanDivergenceDegrees, aside.meanDivergenceDegrees, 1e-4) << "G " << c.g;
        EXPECT_LT(onLine.sdDivergenceDegrees, 1e-6) << "G " << c.g;
        if (c.leaves) {
            EXPECT_LT(onLine.meanDivergenceDegrees, 175.0) << "G " << c.g;
        } else {
            EXPECT_NEAR(onLine.meanDivergenceDegrees, 180.0, 1e-6) << "G " << c.g;
        }
    }
}

TEST(InhibitionModel, SlowlyFallingGrowthReachesTheGoldenAngleWithFibonacciPairs)
{
    const InhibitionRun run = RunInhibition({600, 1.0, 0.05, 3.0, 1, 0.0});
    EXPECT_NEAR(run.meanDivergenceDegrees, 137.5, 3.0);
    EXPECT_LT(run.sdDivergenceDegrees, 1.0);
    const PatternAnalysis analysis = AnalyseGrown(InhibitionPattern(run), 5);
    EXPECT_TRUE(IsFibonacciPair(static_cast<int>(analysis.lattice.m), static_cast<int>(analysis.lattice.n)))
        << analysis.lattice.m << ", " << analysis.lattice.n;
    EXPECT_GE(analysis.lattice.m, 5);
    for (const AnnulusAnalysis& ring : analysis.annuli) {
        ASSERT_FALSE(ring.summary.pair.Empty());
        EXPECT_TRUE(IsFibonacciPair(ring.summary.pair.m, ring.summary.pair.n))
            << ring.summary.pair.m << ", " << ring.summary.pair.n;
    }
}

TEST(InhibitionModel, AStartNearTheLucasAngleStaysOnItsBranch)
{
    // Three primordia a Lucas angle apart; the branch bends a little away
    // from its limit 99.5 degrees at this G, as the Fibonacci one does from
    // 137.5.
    const InhibitionRun run = RunInhibition({300, 0.2, 0.2, 3.0, 3, 99.5 / 360.0});
    EXPECT_NEAR(run.meanDivergenceDegrees, 99.5, 3.0);
    EXPECT_LT(run.sdDivergenceDegrees, 0.01);
    const PatternAnalysis analysis = AnalyseGrown(InhibitionPattern(run), 5);
    const std::set<std::pair<int, int>> lucas = {{1, 3}, {3, 4}, {4, 7}, {7, 11}};
    EXPECT_TRUE(lucas.count({static_cast<int>(analysis.lattice.m), static_cast<int>(analysis.lattice.n)}))
        << analysis.lattice.m << ", " << analysis.lattice.n;
}

TEST(InhibitionModel, StartAndFieldsFollowTheirDefinitions)
{
    const InhibitionRun run = RunInhibition({30, 0.5, 0.2, 3.0, 3, 0.3});
    EXPECT_EQ(run.primordia[0].angle, 0.0);
    EXPECT_NEAR(run.primordia[1].angle, 0.3, 1e-15);
    EXPECT_NEAR(run.primordia[2].angle, 0.6, 1e-15);
    EXPECT_TRUE(std::isnan(run.primordia[0].g));
    EXPECT_TRUE(std::isnan(run.primordia[0].divergence));
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(std::isnan(run.primordia[k].energy));
    EXPECT_FALSE(std::isnan(run.primordia[3].energy));
    EXPECT_EQ(run.primordia[1].g, 0.5);
    EXPECT_EQ(run.primordia[29].g, 0.2);
    EXPECT_NEAR(run.primordia[15].g, 0.5 - 0.3 * 14 / 28, 1e-15);
    // The newest is at the rim; the others have grown by the G since.
    EXPECT_EQ(run.primordia[29].distance, 1.0);
    double grown = 0.0;
    for (int j = 11; j <= 29; ++j)
        grown += PeriodG(run.settings, j);
    EXPECT_NEAR(run.primordia[10].logDistance, grown, 1e-12);
    for (const Primordium& p : run.primordia) {
        EXPECT_GE(p.angle, 0.0);
        EXPECT_LT(p.angle, 1.0);
        if (p.index > 0) {
            EXPECT_GT(p.divergence, -0.5);
            EXPECT_LE(p.divergence, 0.5);
        }
        EXPECT_NEAR(std::hypot(p.x, p.y), p.distance, p.distance * 1e-14);
    }
}
