#include "growth/DiskStacking.h"
#include "growth/GrowthOutput.h"

#include "analysis/PointsAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <vector>

namespace {

// Distance between two disks' centres on the cylinder, nearest image.
double CylinderDistance(const StackedDisk& a, const StackedDisk& b)
{
    double dx = a.x - b.x;
    dx -= std::round(dx);
    return std::hypot(dx, a.z - b.z);
}

// The upper envelope of the circles of radius r_i + r about the first k
// disks and their images, at x: the height a disk of radius r dropped
// there from above comes to rest at.
double Envelope(const std::vector<StackedDisk>& disks, int k, double r, double x)
{
    double top = -std::numeric_limits<double>::infinity();
    for (int i = 0; i < k; ++i) {
        const double reach = disks[i].radius + r;
        for (int shift = -2; shift <= 2; ++shift) {
            const double dx = x - (disks[i].x + shift);
            if (std::fabs(dx) < reach)
                top = std::max(top, disks[i].z + std::sqrt(reach * reach - dx * dx));
        }
    }
    return top;
}

const DiskSettings SMALL_RUNS[] = {
    {120, 0.5, 0.05, 0.05, 0.0, 0},
    {120, 0.45, 0.04, 0.1, 0.2, 3},
    {150, 0.35, 0.03, 0.02, 0.4, 11},
    {100, 0.5, 0.1, 0.0, 0.1, 5},
};

bool IsConsecutiveFibonacci(const FrontCount& c)
{
    int a = 1;
    int b = 1;
    while (b < c.Larger()) {
        const int next = a + b;
        a = b;
        b = next;
    }
    return c.Smaller() == a && c.Larger() == b;
}

} // namespace

TEST(DiskStacking, DisksNeverOverlapAndEachTouchesTwo)
{
    for (const DiskSettings& s : SMALL_RUNS) {
        const DiskRun run = StackDisks(s);
        ASSERT_EQ(static_cast<int>(run.disks.size()), s.count);
        for (int k = 1; k < s.count; ++k) {
            const StackedDisk& d = run.disks[k];
            for (int i = 0; i < k; ++i)
                ASSERT_GE(CylinderDistance(d, run.disks[i]), d.radius + run.disks[i].radius - 1e-9)
                    << "disks " << i << " and " << k;
            ASSERT_GE(d.touching[0], 0);
            // Only noisy radii make overhangs, under which a disk rests on
            // one slope.
            if (s.noise == 0.0) {
                ASSERT_GE(d.touching[1], 0) << k;
            }
            for (const int t : d.touching) {
                if (t >= 0) {
                    EXPECT_NEAR(CylinderDistance(d, run.disks[t]), d.radius + run.disks[t].radius, 1e-9) << k;
                }
            }
            if (d.touching[0] == d.touching[1]) {
                // One disk from both sides: half a turn away from it.
                double dx = d.x - run.disks[d.touching[0]].x;
                dx -= std::floor(dx);
                EXPECT_NEAR(dx, 0.5, 1e-9) << k;
            }
        }
    }
}

TEST(DiskStacking, EachDiskSitsAtTheLowestPointOfTheEnvelope)
{
    for (const DiskSettings& s : SMALL_RUNS) {
        const DiskRun run = StackDisks(s);
        for (int k = 1; k < std::min(s.count, 60); ++k) {
            const StackedDisk& d = run.disks[k];
            EXPECT_NEAR(Envelope(run.disks, k, d.radius, d.x), d.z, 1e-9) << "disk " << k;
            double least = std::numeric_limits<double>::infinity();
            for (int i = 0; i < 4000; ++i)
                least = std::min(least, Envelope(run.disks, k, d.radius, i / 4000.0));
            EXPECT_LE(d.z, least + 1e-12) << "disk " << k;
        }
    }
}

TEST(DiskStacking, ASlowShrinkClimbsTheFibonacciPairs)
{
    const DiskRun run = StackDisks({6000, 0.5, 0.004, 0.03, 0.0, 0});
    std::vector<FrontCount> climbed;
    for (const StackedDisk& d : run.disks) {
        if (!IsConsecutiveFibonacci(d.front))
            continue;
        if (climbed.empty() ||
            !(climbed.back().Smaller() == d.front.Smaller() && climbed.back().Larger() == d.front.Larger()))
            climbed.push_back(d.front);
    }
    const int expected[][2] = {{1, 1}, {1, 2}, {2, 3}, {3, 5}, {5, 8}, {8, 13}, {13, 21}, {21, 34}, {34, 55}};
    ASSERT_GE(climbed.size(), std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        EXPECT_EQ(climbed[k].Smaller(), expected[k][0]) << k;
        EXPECT_EQ(climbed[k].Larger(), expected[k][1]) << k;
    }
}

TEST(DiskStacking, NoiseIsReproducibleBySeed)
{
    const DiskSettings base{300, 0.5, 0.02, 0.05, 0.3, 17};
    const DiskRun a = StackDisks(base);
    const DiskRun b = StackDisks(base);
    DiskSettings other = base;
    other.seed = 18;
    const DiskRun c = StackDisks(other);
    int differing = 0;
    for (int k = 0; k < base.count; ++k) {
        EXPECT_EQ(a.disks[k].x, b.disks[k].x);
        EXPECT_EQ(a.disks[k].z, b.disks[k].z);
        EXPECT_EQ(a.disks[k].radius, b.disks[k].radius);
        differing += a.disks[k].radius != c.disks[k].radius;
    }
    EXPECT_GT(differing, base.count - 5);
    // Without noise the seed does not matter.
    DiskSettings calm = base;
    calm.noise = 0.0;
    DiskSettings calmOther = calm;
    calmOther.seed = 99;
    const DiskRun d = StackDisks(calm);
    const DiskRun e = StackDisks(calmOther);
    for (int k = 0; k < base.count; ++k)
        EXPECT_EQ(d.disks[k].x, e.disks[k].x);
}

TEST(DiskStacking, TheFirstDisksCloseTheRing)
{
    const DiskRun run = StackDisks({3, 0.5, 0.01, 0.0, 0.0, 0});
    EXPECT_EQ(run.disks[0].front, (FrontCount{0, 1}));
    EXPECT_EQ(run.disks[1].x, 0.5);
    EXPECT_NEAR(run.disks[1].z, std::sqrt(0.75), 1e-15);
    EXPECT_EQ(run.disks[1].touching[0], 0);
    EXPECT_EQ(run.disks[1].touching[1], 0);
    // Disk 1 hides disk 0, and disk 2 sits over disk 0 between disk 1's
    // two sides.
    EXPECT_EQ(run.disks[1].front, (FrontCount{0, 1}));
    EXPECT_EQ(run.disks[2].x, 0.0);
}

// The word of a stack is the word `analyze --points` gives the same disks
// seen from above, x turning counterclockwise and the newest at the centre:
// the cylinder mapped conformally onto the plane (distance e^(-2 pi z)), so
// that contacts stay contacts and the families keep their counts.
TEST(DiskStacking, HandednessIsTheAnalysisOfTheDisksSeenFromAbove)
{
    struct Case
    {
        double startRadius;
        double endRadius;
        double slope;
        int count;
    };
    // Fronts of either sign: (21, 13) leaves fewer links down, (21, 34) fewer up.
    const Case cases[] = {
        {0.5, 0.02, 0.03, 3000},
        {0.5, 0.012, 0.03, 7000},
    };
    for (const Case& c : cases) {
        DiskSettings settings;
        settings.count = c.count;
        settings.startRadius = c.startRadius;
        settings.endRadius = c.endRadius;
        settings.slope = c.slope;
        const DiskRun run = StackDisks(settings);
        // The front most of the top disks leave: a single disk may leave as
        // many links up as down while the pair changes.
        std::map<std::pair<int, int>, int> seen;
        for (auto d = run.disks.rbegin(); d != run.disks.rend() && d->z > run.disks.back().z - 0.5; ++d)
            ++seen[{d->front.up, d->front.down}];
        const auto most = std::max_element(seen.begin(), seen.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        const FrontCount last{most->first.first, most->first.second};
        ASSERT_NE(last.Handedness(), 0) << c.count;
        // The top one and a half circumferences, where the radius no longer
        // changes.
        const double top = run.disks.back().z;
        std::vector<PlanePoint> points;
        for (const StackedDisk& d : run.disks) {
            if (d.z < top - 1.5)
                continue;
            const double distance = std::exp(-2.0 * std::numbers::pi * (d.z - top + 1.5));
            points.push_back(
                {distance * std::cos(2.0 * std::numbers::pi * d.x), distance * std::sin(2.0 * std::numbers::pi * d.x)});
        }
        const PointsAnalysis a = AnalysePoints(points, PlanePoint{0.0, 0.0}, 3);
        int agreeing = 0;
        for (const PointsAnnulus& ring : a.annuli) {
            if (ring.pair.m != last.Smaller() || ring.pair.n != last.Larger())
                continue;
            EXPECT_EQ(HandednessName(last.Handedness()), HandednessName(ring.handedness))
                << c.count << ": " << ring.pair.m << ", " << ring.pair.n;
            ++agreeing;
        }
        EXPECT_GT(agreeing, 0) << c.count << ": the front pair " << last.Smaller() << ", " << last.Larger()
                               << " was not counted in any annulus";
    }
}
