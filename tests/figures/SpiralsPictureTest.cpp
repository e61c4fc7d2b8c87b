/*
 * Paints small made-up lattices and probes the pixels, to check that each family of lines appears
 * in its own colour and that the points fall inside the plot. A Lattice fills a SpiralsPicture
 * with points and with lines given as pairs of point indices. The test paints that picture, then
 * uses SpiralsPosition on the same picture to find the pixels to look at.
 */
#include "PictureProbe.h"

#include "figures/Palette.h"
#include "figures/SpiralsPicture.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A lattice of points a u + b v, its two families along u (m) and along v
// (n), with no circles, cells or loci.
struct Lattice
{
    static constexpr int SIDE = 6;
    SpiralsPicture picture;

    // Must match the order in which the constructor adds the points, b running fastest: a = 2, b =
    // 3 is point 15.
    static int Index(int a, int b) { return a * SIDE + b; }

    Lattice(PlanePoint u, PlanePoint v)
    {
        for (int a = 0; a < SIDE; ++a)
            for (int b = 0; b < SIDE; ++b)
                picture.points.push_back({a * u.x + b * v.x, a * u.y + b * v.y});
        // Each point is joined to the one a step back in a and in b, where there is one. That
        // makes 5 x 6 = 30 lines in each family.
        for (int a = 0; a < SIDE; ++a) {
            for (int b = 0; b < SIDE; ++b) {
                if (a > 0)
                    picture.first.emplace_back(Index(a, b), Index(a - 1, b));
                if (b > 0)
                    picture.second.emplace_back(Index(a, b), Index(a, b - 1));
            }
        }
        picture.centre = picture.points[0];
        picture.pairs = {"5 and 8"};
    }
};

PlanePoint Midpoint(const SpiralsPicture& picture, std::pair<int, int> line)
{
    const PlanePoint& a = picture.points[line.first];
    const PlanePoint& b = picture.points[line.second];
    return {0.5 * (a.x + b.x), 0.5 * (a.y + b.y)};
}

} // namespace

TEST(SpiralsPicture, FamiliesAreDrawnInTheirColoursAlongTheirLines)
{
    // Steep and shallow lattices, in both hands: the families cross at the
    // points only, so each line's middle shows its own colour alone.
    struct Case
    {
        PlanePoint u;
        PlanePoint v;
    };
    const Case cases[] = {
        {{1.0, 0.3}, {-0.4, 1.2}},
        {{0.2, -1.0}, {1.1, 0.5}},
        {{3.0, 0.0}, {0.0, 2.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "u " << c.u.x << ", " << c.u.y << "; v " << c.v.x << ", " << c.v.y);
        const Lattice lattice(c.u, c.v);
        QImage image(SPIRALS_PICTURE_WIDTH, SPIRALS_PICTURE_HEIGHT, QImage::Format_RGB32);
        QPainter painter(&image);
        PaintSpiralsPicture(painter, lattice.picture);
        painter.end();

        const QRgb m = FirstFamilyColour().rgb();
        const QRgb n = SecondFamilyColour().rgb();
        // Builds a test for exactly one colour. Whole QRgb values can be compared because rgb()
        // and the pixels of an RGB32 image both carry full alpha; a blended edge pixel matches
        // neither family.
        const auto is = [](QRgb colour) { return [colour](QRgb pixel) { return pixel == colour; }; };
        for (const auto& line : lattice.picture.first) {
            const QPointF at = SpiralsPosition(lattice.picture, Midpoint(lattice.picture, line));
            // A reach of 1 looks at a square of nine pixels, which allows for rounding of the
            // position. One match is enough here, while the check below needs all nine to be free
            // of the other colour.
            EXPECT_TRUE(AnyPixelNear(image, at, 1, is(m))) << at.x() << ", " << at.y();
            EXPECT_FALSE(AnyPixelNear(image, at, 1, is(n))) << at.x() << ", " << at.y();
        }
        for (const auto& line : lattice.picture.second) {
            const QPointF at = SpiralsPosition(lattice.picture, Midpoint(lattice.picture, line));
            EXPECT_TRUE(AnyPixelNear(image, at, 1, is(n))) << at.x() << ", " << at.y();
            EXPECT_FALSE(AnyPixelNear(image, at, 1, is(m))) << at.x() << ", " << at.y();
        }
        // The plot holds the lattice: its corners fall inside it.
        for (const PlanePoint& p : lattice.picture.points) {
            const QPointF at = SpiralsPosition(lattice.picture, p);
            EXPECT_GE(at.x(), 0.0);
            EXPECT_LE(at.x(), SPIRALS_PLOT_SIZE);
            EXPECT_GE(at.y(), 0.0);
            EXPECT_LE(at.y(), SPIRALS_PICTURE_HEIGHT);
        }
    }
}
