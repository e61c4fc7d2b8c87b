#include "PictureProbe.h"

#include "figures/GrowPicture.h"

#include "growth/TurnTrig.h"

#include <QPainter>

#include <gtest/gtest.h>

TEST(GrowPicture, BifurcationBranchesPassWhereTheLatticeIsEquilateral)
{
    // Two runs far to the right, whose divergences set the plot's range to
    // 120..150 degrees: the branches' points lie between them.
    std::vector<BifurcationPoint> runs(2);
    runs[0].g = runs[1].g = 0.55;
    runs[0].divergence = 131.0;
    runs[1].divergence = 143.0;
    runs[0].pair = runs[1].pair = {2, 3};
    runs[0].settled = runs[1].settled = true;
    const double gLow = 0.01;
    const double gHigh = 0.6;

    QImage image(BIFURCATION_WIDTH, BIFURCATION_HEIGHT, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintBifurcation(painter, runs, gLow, gHigh);
    painter.end();

    for (const BranchCase& c : BRANCH_CASES) {
        SCOPED_TRACE(testing::Message() << c.m << ", " << c.n << " at " << c.d);
        const double h = BranchRise(c);
        const LatticeReduction lattice = ReduceCylinderLattice(c.d, h);
        ASSERT_EQ(lattice.m, c.m);
        ASSERT_EQ(lattice.n, c.n);
        // G is the lattice rise over a turn.
        const QPointF at = BifurcationPosition(runs, gLow, gHigh, h * GROWTH_TWO_PI, c.d * 360.0);
        EXPECT_TRUE(AnyPixelNear(image, at, 1, Dark)) << at.x() << ", " << at.y();
    }
}
