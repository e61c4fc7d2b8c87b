#include "analysis/VoronoiStatistics.h"

#include <cmath>
#include <numbers>

VoronoiCell MeasureVoronoiCell(const std::vector<PlanePoint>& points, const DelaunayGraph& graph, int i, bool corners)
{
    VoronoiCell cell;
    const int begin = graph.first[i];
    const int degree = graph.Degree(i);
    const PlanePoint p = points[i];

    cell.nearest = HUGE_VAL;
    for (int k = 0; k < degree; ++k) {
        const PlanePoint q = points[graph.neighbours[begin + k]];
        cell.nearest = std::min(cell.nearest, std::hypot(q.x - p.x, q.y - p.y));
    }
    if (graph.hull[i] || degree < 3)
        return cell;

    // The corners are the circumcentres of the triangles about the point,
    // computed relative to it so that far-off coordinates lose nothing.
    cell.bounded = true;
    const double shortest = VORONOI_SHORTEST_SIDE * cell.nearest;
    // The exact flag settles co-circular points whatever the rounding; the
    // length settles points a rotation or a move has left only nearly so.
    const auto isSide = [&](int k, const PlanePoint& from, const PlanePoint& to) {
        return !graph.degenerate[static_cast<std::size_t>(begin + k)] &&
               std::hypot(to.x - from.x, to.y - from.y) >= shortest;
    };
    double twiceArea = 0.0;
    PlanePoint firstCorner;
    PlanePoint last;
    for (int k = 0; k < degree; ++k) {
        const PlanePoint q = points[graph.neighbours[begin + k]];
        const PlanePoint r = points[graph.neighbours[begin + (k + 1) % degree]];
        const double ax = q.x - p.x;
        const double ay = q.y - p.y;
        const double bx = r.x - p.x;
        const double by = r.y - p.y;
        const double a2 = ax * ax + ay * ay;
        const double b2 = bx * bx + by * by;
        const double d = 2.0 * (ax * by - ay * bx);
        const PlanePoint corner{(by * a2 - ay * b2) / d, (ax * b2 - bx * a2) / d};
        if (k == 0)
            firstCorner = corner;
        else
            twiceArea += last.x * corner.y - last.y * corner.x;
        // The edge across neighbour k ends at corner k; the one across
        // neighbour 0 closes the ring, so it waits for the last corner.
        if (k > 0 && isSide(k, last, corner))
            ++cell.sides;
        last = corner;
        if (corners)
            cell.corners.push_back({p.x + corner.x, p.y + corner.y});
    }
    twiceArea += last.x * firstCorner.y - last.y * firstCorner.x;
    if (isSide(0, last, firstCorner))
        ++cell.sides;
    cell.area = 0.5 * twiceArea;
    return cell;
}

VoronoiSummary SummariseVoronoi(const std::vector<PlanePoint>& points, const DelaunayGraph& graph,
                                const std::vector<int>& counted)
{
    VoronoiSummary summary;
    std::vector<double> areas;
    double areaSum = 0.0;
    double coveringSum = 0.0;
    for (const int i : counted) {
        const VoronoiCell cell = MeasureVoronoiCell(points, graph, i);
        if (!cell.bounded) {
            ++summary.unbounded;
            continue;
        }
        areas.push_back(cell.area);
        areaSum += cell.area;
        const double radius = 0.5 * cell.nearest;
        coveringSum += std::numbers::pi * radius * radius / cell.area;
        ++summary.sides[cell.sides];
    }
    summary.cells = static_cast<int>(areas.size());
    if (summary.cells == 0) {
        summary.meanArea = summary.areaCv = summary.covering = summary.entropy = std::nan("");
        return summary;
    }
    const double n = summary.cells;
    summary.meanArea = areaSum / n;
    double squares = 0.0;
    for (const double area : areas)
        squares += (area - summary.meanArea) * (area - summary.meanArea);
    summary.areaCv = std::sqrt(squares / n) / summary.meanArea;
    summary.covering = coveringSum / n;
    double sum = 0.0;
    for (const auto& [sides, number] : summary.sides) {
        const double p = number / n;
        sum += p * std::log(p);
    }
    // 0 - 0 is +0, so a single kind of cell gives an entropy of 0, not -0.
    summary.entropy = 0.0 - sum;
    return summary;
}
