#include "PictureProbe.h"

#include "figures/PhaseMapImage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double TWO_PI = 6.283185307179586;

std::vector<double> Steps(double low, double high, int count)
{
    std::vector<double> values;
    for (int k = 0; k < count; ++k)
        values.push_back(low + (high - low) * k / (count - 1));
    return values;
}

} // namespace

TEST(PhaseMapImage, BranchesPassWhereTheLatticeIsEquilateral)
{
    const std::vector<double> angles = Steps(0.36, 0.40, 41);
    const std::vector<double> radii = Steps(0.02, 0.4, 39);
    // Cells of no pair, light grey: only the branches are dark.
    const std::vector<PhasePoint> points(angles.size() * radii.size());
    const QImage geometric = PaintPhaseMap(angles, radii, points, false, TWO_PI);
    // The same grid read as arithmetic steps has no branches to draw.
    const QImage arithmetic = PaintPhaseMap(angles, radii, points, true, TWO_PI);
    ASSERT_FALSE(geometric.isNull());
    ASSERT_FALSE(arithmetic.isNull());
    for (const BranchCase& c : BRANCH_CASES) {
        SCOPED_TRACE(testing::Message() << c.m << ", " << c.n << " at " << c.d);
        const double h = BranchRise(c);
        const LatticeReduction lattice = ReduceCylinderLattice(c.d, h);
        ASSERT_EQ(lattice.m, c.m);
        ASSERT_EQ(lattice.n, c.n);
        // A geometric pattern of ratio r rises ln(1 + r) / 2 pi a locus.
        const double ratio = std::expm1(h * TWO_PI);
        const QPointF at = PhaseMapPosition(angles, radii, c.d, ratio);
        EXPECT_TRUE(AnyPixelNear(geometric, at, 1, Dark)) << at.x() << ", " << at.y();
        EXPECT_FALSE(AnyPixelNear(arithmetic, at, 1, Dark)) << at.x() << ", " << at.y();
    }
}
