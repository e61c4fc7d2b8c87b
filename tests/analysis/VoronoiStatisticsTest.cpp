#include "analysis/VoronoiStatistics.h"
#include "analysis/Delaunay.h"

#include "PointFixtures.h"
#include "ReferenceVoronoi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace {

// The points within `radius` of the origin of the lattice spanned by
// (1, 0) and (cos a, sin a), a = 60 degrees for a hexagonal one.
std::vector<PlanePoint> LatticePatch(double angle, double radius)
{
    std::vector<PlanePoint> points;
    const int reach = static_cast<int>(radius / std::sin(angle)) + 2;
    for (int j = -reach; j <= reach; ++j) {
        for (int i = -reach; i <= reach; ++i) {
            const PlanePoint p{i + j * std::cos(angle), j * std::sin(angle)};
            if (std::hypot(p.x, p.y) <= radius)
                points.push_back(p);
        }
    }
    return points;
}

// The points within 0.9 of the largest distance from the origin.
std::vector<int> Counted(const std::vector<PlanePoint>& points)
{
    double reach = 0.0;
    for (const PlanePoint& p : points)
        reach = std::max(reach, std::hypot(p.x, p.y));
    std::vector<int> counted;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (std::hypot(points[i].x, points[i].y) <= VORONOI_COUNTED_SHARE * reach)
            counted.push_back(static_cast<int>(i));
    return counted;
}

VoronoiSummary Summarise(const std::vector<PlanePoint>& points, const std::vector<int>& counted)
{
    return SummariseVoronoi(points, TriangulatePoints(points), counted);
}

// The grid -4..4 x -4..4 with (1, 1) moved by `shift` along x, and its
// cells within -3..3 x -3..3, all bounded. The four squares about the moved
// point are no longer co-circular: each gets a Voronoi edge of about
// shift / sqrt(2) across the diagonal the triangulation now prefers. Pushed
// out of the squares to its left, the point leaves their other diagonal
// ((1, 0)-(0, 1) and (0, 1)-(1, 2)); pulled into those to its right, it
// joins its own ((1, 1)-(2, 0) and (1, 1)-(2, 2)). So (0, 1) and the moved
// point gain two sides, (1, 0), (1, 2), (2, 0) and (2, 2) one.
struct MovedGridPoint
{
    std::vector<PlanePoint> points;
    std::vector<int> counted;
};

MovedGridPoint GridWithOneMovedPoint(double shift)
{
    MovedGridPoint grid;
    for (int j = -4; j <= 4; ++j) {
        for (int i = -4; i <= 4; ++i) {
            if (std::abs(i) <= 3 && std::abs(j) <= 3)
                grid.counted.push_back(static_cast<int>(grid.points.size()));
            grid.points.push_back({i + (i == 1 && j == 1 ? shift : 0.0), static_cast<double>(j)});
        }
    }
    return grid;
}

// The lengths of the edges of the cells of `counted`, over the distance from
// the cell's point to its nearest neighbour.
std::vector<double> RelativeEdges(const std::vector<PlanePoint>& points, const DelaunayGraph& graph,
                                  const std::vector<int>& counted)
{
    std::vector<double> lengths;
    for (const int i : counted) {
        const VoronoiCell cell = MeasureVoronoiCell(points, graph, i, true);
        const std::size_t n = cell.corners.size();
        for (std::size_t k = 0; k < n; ++k) {
            const PlanePoint a = cell.corners[k];
            const PlanePoint b = cell.corners[(k + 1) % n];
            lengths.push_back(std::hypot(b.x - a.x, b.y - a.y) / cell.nearest);
        }
    }
    return lengths;
}

TEST(Delaunay, NeighboursRunCounterclockwiseAndTheHullIsMarked)
{
    // A point in the middle of a square: four triangles.
    const std::vector<PlanePoint> points{{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1.2}};
    const DelaunayGraph graph = TriangulatePoints(points);
    ASSERT_EQ(graph.first.size(), 6u);
    EXPECT_EQ(graph.Degree(4), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(graph.hull[i]) << i;
        EXPECT_EQ(graph.Degree(i), 3) << i;
    }
    EXPECT_FALSE(graph.hull[4]);
    // Counterclockwise about the middle: each next corner a quarter turn on.
    std::vector<int> ring(graph.neighbours.begin() + graph.first[4], graph.neighbours.begin() + graph.first[5]);
    const auto at = std::find(ring.begin(), ring.end(), 0) - ring.begin();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(ring[(at + k) % 4], k);
}

TEST(Delaunay, CocircularQuadruplesAreFoundExactly)
{
    // A square grid: every cell's four corners lie on one circle, so about
    // an inner point every second Voronoi edge (a diagonal's dual) has no
    // length.
    std::vector<PlanePoint> grid;
    for (int j = -3; j <= 3; ++j)
        for (int i = -3; i <= 3; ++i)
            grid.push_back({static_cast<double>(i), static_cast<double>(j)});
    const DelaunayGraph graph = TriangulatePoints(grid);
    const int middle = 24; // (0, 0)
    int degenerate = 0;
    for (int k = graph.first[middle]; k < graph.first[middle + 1]; ++k)
        degenerate += graph.degenerate[k];
    EXPECT_EQ(graph.Degree(middle) - degenerate, 4);
    const VoronoiCell cell = MeasureVoronoiCell(grid, graph, middle, true);
    EXPECT_TRUE(cell.bounded);
    EXPECT_EQ(cell.sides, 4);
    EXPECT_DOUBLE_EQ(cell.area, 1.0);
    EXPECT_EQ(cell.nearest, 1.0);
    ASSERT_EQ(static_cast<int>(cell.corners.size()), graph.Degree(middle));
    for (const PlanePoint& c : cell.corners) {
        EXPECT_DOUBLE_EQ(std::fabs(c.x), 0.5);
        EXPECT_DOUBLE_EQ(std::fabs(c.y), 0.5);
    }
}

TEST(Delaunay, PointsOnALineAndRepeatedPointsHaveNoCells)
{
    const std::vector<PlanePoint> line{{0, 0}, {1, 1}, {3, 3}, {2, 2}};
    const DelaunayGraph graph = TriangulatePoints(line);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(graph.hull[i]);
    EXPECT_EQ(graph.Degree(0), 1);
    EXPECT_EQ(graph.Degree(3), 2);
    EXPECT_EQ(Summarise(line, {0, 1, 2, 3}).unbounded, 4);

    const std::vector<PlanePoint> twice{{0, 0}, {4, 0}, {0, 4}, {-4, 0}, {0, -4}, {0, 0}};
    const DelaunayGraph repeated = TriangulatePoints(twice);
    EXPECT_EQ(repeated.Degree(0) + repeated.Degree(5), 4);
    EXPECT_TRUE(repeated.hull[0] != repeated.hull[5]);
}

TEST(VoronoiStatistics, AHexagonalPatchPacksPerfectly)
{
    for (const double scale : {1.0, 0.01, 3e5}) {
        SCOPED_TRACE(scale);
        std::vector<PlanePoint> points = Moved(LatticePatch(std::numbers::pi / 3.0, 12.0), 0.3, scale, 0.0, 0.0);
        const std::vector<int> counted = Counted(points);
        const VoronoiSummary s = Summarise(points, counted);
        EXPECT_EQ(s.cells, static_cast<int>(counted.size()));
        EXPECT_EQ(s.unbounded, 0);
        EXPECT_EQ(s.sides, (std::map<int, int>{{6, s.cells}}));
        EXPECT_EQ(s.entropy, 0.0);
        EXPECT_FALSE(std::signbit(s.entropy));
        EXPECT_NEAR(s.covering, std::numbers::pi / (2.0 * std::sqrt(3.0)), 1e-9);
        EXPECT_NEAR(s.meanArea / (scale * scale), std::sqrt(3.0) / 2.0, 1e-9);
        EXPECT_LT(s.areaCv, 1e-9);
    }
}

TEST(VoronoiStatistics, HandCheckedCells)
{
    // The middle point's cell is the rectangle [-1, 1] x [-1/2, 1/2]: area
    // 2, four sides, nearest point 1 away, so it covers pi (1/2)^2 / 2. The
    // points at (0, +-1), within 0.9 of the largest distance 2, are on the
    // hull.
    const std::vector<PlanePoint> diamond{{0, 0}, {2, 0}, {0, 1}, {-2, 0}, {0, -1}};
    const VoronoiSummary s = Summarise(diamond, Counted(diamond));
    EXPECT_EQ(s.cells, 1);
    EXPECT_EQ(s.unbounded, 2);
    EXPECT_DOUBLE_EQ(s.meanArea, 2.0);
    EXPECT_EQ(s.areaCv, 0.0);
    EXPECT_DOUBLE_EQ(s.covering, std::numbers::pi / 8.0);
    EXPECT_EQ(s.sides, (std::map<int, int>{{4, 1}}));
    EXPECT_EQ(s.entropy, 0.0);

    // Three inner points, against the half-plane definition.
    const std::vector<PlanePoint> three{{0, 1},  {0, -1},    {4, 0},    {2, 3.5}, {-2, 3.5},
                                        {-4, 0}, {-2, -3.5}, {2, -3.5}, {2.5, 0}};
    const VoronoiSummary t = Summarise(three, {0, 1, 8});
    const ReferenceVoronoiSummary r = ReferenceVoronoi(three, {0, 1, 8});
    EXPECT_EQ(t.cells, 3);
    EXPECT_EQ(t.cells, r.cells);
    EXPECT_EQ(t.sides, r.sides);
    EXPECT_NEAR(t.meanArea, r.meanArea, 1e-12);
    EXPECT_NEAR(t.covering, r.covering, 1e-12);
    EXPECT_NEAR(t.entropy, r.entropy, 1e-12);

    // A square patch: counted cells on the hull are unbounded and left out.
    std::vector<PlanePoint> grid;
    for (int j = -3; j <= 3; ++j)
        for (int i = -3; i <= 3; ++i)
            grid.push_back({static_cast<double>(i), static_cast<double>(j)});
    const VoronoiSummary g = Summarise(grid, Counted(grid));
    EXPECT_EQ(g.cells, 25);
    EXPECT_EQ(g.unbounded, 20); // (+-3, -2..2) and (-2..2, +-3)
    EXPECT_EQ(g.sides, (std::map<int, int>{{4, 25}}));
    EXPECT_DOUBLE_EQ(g.meanArea, 1.0);
    EXPECT_DOUBLE_EQ(g.covering, std::numbers::pi / 4.0);
}

TEST(VoronoiStatistics, AgreeWithTheHalfPlaneDefinition)
{
    struct Case
    {
        const char* name;
        std::vector<PlanePoint> points;
    };
    std::vector<PlanePoint> random;
    CSplitMix generator(11);
    while (random.size() < 80) {
        const PlanePoint p{2.0 * generator.Next() - 1.0, 2.0 * generator.Next() - 1.0};
        if (std::hypot(p.x, p.y) <= 1.0)
            random.push_back(p);
    }
    const Case cases[] = {
        {"random disc", random},
        {"jittered Vogel spiral", Jittered(VogelSpiral(0.381966, 150), 0.2, 5)},
        {"far from the origin", Moved(Jittered(VogelSpiral(0.381966, 150), 0.2, 5), 1.0, 1e-3, 1e3, -2e3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted about the first point's... about the set's own middle.
        PlanePoint middle;
        for (const PlanePoint& p : c.points) {
            middle.x += p.x / static_cast<double>(c.points.size());
            middle.y += p.y / static_cast<double>(c.points.size());
        }
        double reach = 0.0;
        for (const PlanePoint& p : c.points)
            reach = std::max(reach, std::hypot(p.x - middle.x, p.y - middle.y));
        std::vector<int> counted;
        for (std::size_t i = 0; i < c.points.size(); ++i)
            if (std::hypot(c.points[i].x - middle.x, c.points[i].y - middle.y) <= 0.9 * reach)
                counted.push_back(static_cast<int>(i));

        const VoronoiSummary s = Summarise(c.points, counted);
        const ReferenceVoronoiSummary r = ReferenceVoronoi(c.points, counted);
        EXPECT_GT(s.cells, 40);
        EXPECT_EQ(s.cells, r.cells);
        EXPECT_EQ(s.unbounded, r.unbounded);
        EXPECT_EQ(s.sides, r.sides);
        EXPECT_GT(s.sides.size(), 2u);
        EXPECT_NEAR(s.meanArea / r.meanArea, 1.0, 1e-9);
        EXPECT_NEAR(s.areaCv, r.areaCv, 1e-9);
        EXPECT_NEAR(s.covering, r.covering, 1e-9);
        EXPECT_NEAR(s.entropy, r.entropy, 1e-9);
    }
}

TEST(VoronoiStatistics, TurningScalingAndMovingChangeOnlyRounding)
{
    // Turned, a square grid's co-circular corners come out of the arithmetic
    // apart by rounding; none of that may show in the sides.
    struct Case
    {
        const char* name;
        std::vector<PlanePoint> points;
        int sides; // of every counted cell; 0 for a mixed set
    };
    const Case cases[] = {
        {"square grid", LatticePatch(std::numbers::pi / 2.0, 12.0), 4},
        {"hexagonal grid", LatticePatch(std::numbers::pi / 3.0, 12.0), 6},
        {"jittered hexagonal grid", Jittered(LatticePatch(std::numbers::pi / 3.0, 12.0), 0.35, 7), 0},
    };
    const double angles[] = {0.0, 0.1234, 0.5, std::numbers::pi / 7.0, 2.0};
    const double scales[] = {1e-3, 1.0, 1e3, 1e6};
    // In grid spacings: a move far off the origin costs the coordinates
    // digits, which the sides must not notice either.
    const PlanePoint moves[] = {{0.0, 0.0}, {3.7e2, -5.3e2}, {-2.5e4, 1.5e4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same points are counted throughout: the 0.9 rule itself may
        // tip a point lying exactly on its boundary either way.
        const std::vector<int> counted = Counted(c.points);
        const VoronoiSummary base = Summarise(c.points, counted);
        const ReferenceVoronoiSummary reference = ReferenceVoronoi(c.points, counted);
        ASSERT_GT(base.cells, 300);
        EXPECT_EQ(base.cells, reference.cells);
        EXPECT_EQ(base.sides, reference.sides);
        if (c.sides > 0)
            EXPECT_EQ(base.sides, (std::map<int, int>{{c.sides, base.cells}}));
        else
            EXPECT_GT(base.sides.size(), 2u);
        for (const double angle : angles) {
            for (const double scale : scales) {
                for (const PlanePoint& move : moves) {
                    SCOPED_TRACE(testing::Message()
                                 << "angle " << angle << ", scale " << scale << ", move " << move.x << " " << move.y);
                    const std::vector<PlanePoint> moved = Moved(c.points, angle, scale, scale * move.x, scale * move.y);
                    const VoronoiSummary s = Summarise(moved, counted);
                    EXPECT_EQ(s.cells, base.cells);
                    EXPECT_EQ(s.unbounded, base.unbounded);
                    EXPECT_EQ(s.sides, base.sides);
                    EXPECT_EQ(s.entropy, base.entropy);
                    EXPECT_NEAR(s.covering, base.covering, 1e-10);
                    EXPECT_NEAR(s.areaCv, base.areaCv, 1e-10);
                    EXPECT_NEAR(s.meanArea / (scale * scale), base.meanArea, 1e-10 * base.meanArea);
                }
            }
        }
    }
}

TEST(VoronoiStatistics, AMovedGridPointsShortEdgesAreSidesAtAnyTurn)
{
    const std::map<int, int> gained{{4, 43}, {5, 4}, {6, 2}};
    const std::map<int, int> square{{4, 49}};
    struct Case
    {
        double shift;
        const std::map<int, int>& sides;
    };
    // Edges of shift / sqrt(2): from well above the shortest side to just
    // above it, and one below it, which rounding could have made.
    const Case cases[] = {
        {1e-3, gained},
        {1e-5, gained},
        {20.0 * VORONOI_SHORTEST_SIDE, gained},
        {0.2 * VORONOI_SHORTEST_SIDE, square},
    };
    for (const Case& c : cases) {
        const MovedGridPoint grid = GridWithOneMovedPoint(c.shift);
        for (const double angle : {0.0, 0.1234, 0.5, std::numbers::pi / 7.0}) {
            SCOPED_TRACE(testing::Message() << "shift " << c.shift << ", angle " << angle);
            const std::vector<PlanePoint> points = Moved(grid.points, angle, 1.0, 0.0, 0.0);
            const DelaunayGraph graph = TriangulatePoints(points);
            // The eight sides gained, and nothing else of their length
            // (the rest are rounding's, or none at all, or whole).
            const std::vector<double> lengths = RelativeEdges(points, graph, grid.counted);
            EXPECT_EQ(std::count_if(lengths.begin(), lengths.end(),
                                    [&](double length) { return length > 0.5 * c.shift && length < c.shift; }),
                      8);
            const VoronoiSummary s = SummariseVoronoi(points, graph, grid.counted);
            EXPECT_EQ(s.cells, 49);
            EXPECT_EQ(s.sides, c.sides);
            EXPECT_NEAR(s.meanArea, 1.0, 1e-12);
        }
    }
}

TEST(VoronoiStatistics, EveryEdgeOfARealSetIsASide)
{
    // Nearly co-circular quadruples occur in real sets too, and their short
    // edges are sides: no corner of these may be merged with the next.
    struct Case
    {
        const char* name;
        std::vector<PlanePoint> points;
        std::vector<int> counted;
        double shortest; // the shortest edge of some length is below this share
    };
    const std::vector<PlanePoint> golden = VogelSpiral(0.3819660112501051, 10000);
    const std::vector<PlanePoint> jittered = Jittered(golden, 0.01, 5);
    const MovedGridPoint grid = GridWithOneMovedPoint(1e-5);
    const Case cases[] = {
        {"golden Vogel spiral", golden, Counted(golden), 1e-5},
        {"jittered Vogel spiral", jittered, Counted(jittered), 1e-4},
        {"grid with a moved point", grid.points, grid.counted, 1e-5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DelaunayGraph graph = TriangulatePoints(c.points);
        // Edges of no length, between exactly co-circular points, aside.
        double shortest = HUGE_VAL;
        for (const double length : RelativeEdges(c.points, graph, c.counted))
            if (length > 0.0)
                shortest = std::min(shortest, length);
        EXPECT_LT(shortest, c.shortest);
        for (const int i : c.counted) {
            const VoronoiCell cell = MeasureVoronoiCell(c.points, graph, i);
            if (!cell.bounded)
                continue;
            int edges = 0;
            for (int k = graph.first[i]; k < graph.first[i + 1]; ++k)
                edges += !graph.degenerate[k];
            EXPECT_EQ(cell.sides, edges) << i;
        }
    }
}

TEST(VoronoiStatistics, NoCountedCellGivesNoFigures)
{
    const std::vector<PlanePoint> points{{0, 0}, {1, 0}, {0, 1}};
    const VoronoiSummary s = Summarise(points, {});
    EXPECT_EQ(s.cells, 0);
    EXPECT_TRUE(s.sides.empty());
    for (const double figure : {s.meanArea, s.areaCv, s.covering, s.entropy})
        EXPECT_TRUE(std::isnan(figure));
}

} // namespace
