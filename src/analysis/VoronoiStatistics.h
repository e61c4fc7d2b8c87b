#pragma once

#include "analysis/Delaunay.h"

#include <map>
#include <vector>

// Voronoi cells beyond this share of the largest distance from the centre
// are not counted: the outer tenth of a pattern touches its boundary.
constexpr double VORONOI_COUNTED_SHARE = 0.9;

// A Voronoi edge shorter than this share of the distance from the cell's
// point to its nearest neighbour adds no side. Corners that coincide in exact
// arithmetic (a square grid turned through any angle) come out of the
// circumcentre formula some 1e-16 spacings apart for each spacing between
// the origin and the farthest point, so this merges them for sets up to some
// 1e8 spacings from the origin. Genuine short edges stay: among random or
// jittered points a share of about 0.4 x of the edges is shorter than x (one
// in 25 million below this), and the shortest edge of a golden-angle Vogel
// spiral of 10,000 points, 2.9e-6, is 30 times longer.
constexpr double VORONOI_SHORTEST_SIDE = 1e-7;

// The Voronoi cell of one point.
struct VoronoiCell
{
    bool bounded = false;
    double area = 0.0;
    // Edges of at least VORONOI_SHORTEST_SIDE times `nearest`: neighbours
    // across an edge of no length (exactly co-circular points) or of only
    // rounding's length (nearly so) do not add a side.
    int sides = 0;
    // Distance to the nearest other point (always a Delaunay neighbour).
    double nearest = 0.0;
    // The corners, counterclockwise, one per Delaunay neighbour: those too
    // close to make a side are kept, as the area is summed over them all.
    // Empty when the cell is unbounded.
    std::vector<PlanePoint> corners;
};

// The statistics the packing literature compares patterns by, over a set of
// counted cells.
struct VoronoiSummary
{
    int cells = 0; // bounded counted cells: what the figures below are over
    // Counted cells left out because they are unbounded: their points lie on
    // the convex hull (or repeat another point). A set whose counted points
    // are all inside the hull has none.
    int unbounded = 0;
    // Not numbers when there are no cells.
    double meanArea = 0.0;
    double areaCv = 0.0; // population standard deviation over the mean
    // Mean of pi (d / 2)^2 / area, d the distance to the nearest point: the
    // share of its cell the largest circle about the point inside it covers.
    double covering = 0.0;
    std::map<int, int> sides; // cells by number of sides
    double entropy = 0.0; // -sum p ln p over the shares of `sides`
};

// The cell of point i of the triangulated `points`, with its corners when
// `corners` is set.
VoronoiCell MeasureVoronoiCell(const std::vector<PlanePoint>& points, const DelaunayGraph& graph, int i,
                               bool corners = false);

// The statistics of the cells of the points `counted` (indices into
// `points`), summed in the order given.
VoronoiSummary SummariseVoronoi(const std::vector<PlanePoint>& points, const DelaunayGraph& graph,
                                const std::vector<int>& counted);
