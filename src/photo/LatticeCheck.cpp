#include "photo/LatticeCheck.h"

#include "analysis/Delaunay.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

// Two seeds are never nearer than this many local spacings; the
// triangulation's edges within a lattice are no longer than LINK.
constexpr double CROWDED = 0.55;
constexpr double LINK = 1.5;
// A seed of the lattice has at least this many neighbours within LINK, or
// two and the strength of a rim seed (see EDGE_STRENGTH).
constexpr int LATTICE_NEIGHBOURS = 3;
// A hole is a place at least this far from every kept seed and surrounded
// by INFERRED_NEIGHBOURS of them within LINK.
constexpr double HOLE = 0.7;
constexpr int INFERRED_NEIGHBOURS = 4;
// A seed's nearest neighbour is at most this many spacings away.
constexpr double NEAREST = 1.2;
// The largest angle (radians) about a seed without a neighbour: a rim seed
// has its inner half-plane filled, a hole all round; beyond RIM_GAP a seed
// sticks out of the rim, and must be as strong as its neighbours.
constexpr double RIM_GAP = 4.2;
constexpr double HOLE_GAP = 2.3;
// A blob at the edge of the lattice (a gap wider than EDGE_GAP about it)
// must be nearly as strong as its neighbours: the rim's seeds are the
// plainest of a head, while the edges of petals and the ground between
// them make faint blobs just beyond it.
constexpr double EDGE_GAP = 2.6;
constexpr double EDGE_STRENGTH = 0.6;

struct Graph
{
    std::vector<int> index; // into the blobs
    DelaunayGraph graph;
};

Graph Triangulate(const std::vector<Blob>& blobs, const std::vector<char>& kept)
{
    Graph g;
    std::vector<PlanePoint> points;
    for (std::size_t i = 0; i < blobs.size(); ++i)
        if (kept[i]) {
            g.index.push_back(int(i));
            points.push_back({blobs[i].x, blobs[i].y});
        }
    if (points.size() >= 3)
        g.graph = TriangulatePoints(points);
    return g;
}

double Distance(const Blob& a, const Blob& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The largest angle between directions next to each other about a point;
// a full turn for fewer than two.
double LargestGap(std::vector<double> angles)
{
    const double turn = 2.0 * std::numbers::pi;
    if (angles.size() < 2)
        return turn;
    std::sort(angles.begin(), angles.end());
    double gap = angles.front() + turn - angles.back();
    for (std::size_t k = 1; k < angles.size(); ++k)
        gap = std::max(gap, angles[k] - angles[k - 1]);
    return gap;
}

// The blobs' spacing from their own lattice: the third shortest edge of a
// strong blob's triangulation (a lattice's six neighbours are about one
// spacing away; along one direction of a tilted or sheared lattice they
// are nearer, so the nearest would be too short), as the median over it and
// its neighbours, which outvote a blob standing apart; a weak blob's from
// the strong blob nearest it. The texture's estimate, which set the
// filters' scales, is only near; the rules below need the lattice's own.
std::vector<Blob> MeasureSpacing(std::vector<Blob> blobs, const std::vector<char>& strong)
{
    const Graph g = Triangulate(blobs, strong);
    const std::size_t m = g.index.size();
    if (m < 3)
        return blobs;
    std::vector<double> own(m, NAN);
    for (std::size_t p = 0; p < m; ++p) {
        std::vector<double> edges;
        for (int e = g.graph.first[p]; e < g.graph.first[p + 1]; ++e)
            edges.push_back(Distance(blobs[g.index[p]], blobs[g.index[g.graph.neighbours[e]]]));
        if (edges.size() < 3)
            continue;
        std::nth_element(edges.begin(), edges.begin() + 2, edges.end());
        own[p] = edges[2];
    }
    std::vector<double> local(m, NAN);
    for (std::size_t p = 0; p < m; ++p) {
        std::vector<double> around;
        if (std::isfinite(own[p]))
            around.push_back(own[p]);
        for (int e = g.graph.first[p]; e < g.graph.first[p + 1]; ++e)
            if (std::isfinite(own[g.graph.neighbours[e]]))
                around.push_back(own[g.graph.neighbours[e]]);
        if (around.empty())
            continue;
        std::nth_element(around.begin(), around.begin() + around.size() / 2, around.end());
        local[p] = around[around.size() / 2];
    }
    // The strong blobs sorted by x, for the weak ones' search.
    std::vector<int> order(m);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return blobs[g.index[a]].x < blobs[g.index[b]].x; });
    std::vector<double> xs;
    for (int p : order)
        xs.push_back(blobs[g.index[p]].x);
    for (std::size_t p = 0; p < m; ++p)
        if (std::isfinite(local[p]))
            blobs[g.index[p]].spacing = local[p];
    for (std::size_t i = 0; i < blobs.size(); ++i) {
        if (strong[i])
            continue;
        // Outward from the blob's x until nothing nearer can follow.
        const std::size_t start = std::lower_bound(xs.begin(), xs.end(), blobs[i].x) - xs.begin();
        double best = INFINITY;
        int bestP = -1;
        for (std::size_t k = start; k < m && xs[k] - blobs[i].x < best; ++k) {
            const double d = Distance(blobs[i], blobs[g.index[order[k]]]);
            if (d < best) {
                best = d;
                bestP = order[k];
            }
        }
        for (std::size_t k = start; k-- > 0 && blobs[i].x - xs[k] < best;) {
            const double d = Distance(blobs[i], blobs[g.index[order[k]]]);
            if (d < best) {
                best = d;
                bestP = order[k];
            }
        }
        if (bestP >= 0 && std::isfinite(local[bestP]))
            blobs[i].spacing = local[bestP];
    }
    return blobs;
}

} // namespace

std::vector<LatticeSeed> CheckLattice(const std::vector<Blob>& found, const LatticeLimits& limits)
{
    const std::size_t n = found.size();
    std::vector<char> kept(n);
    for (std::size_t i = 0; i < n; ++i)
        kept[i] = found[i].strength > 0.0 && found[i].strength >= limits.minStrength;
    const std::vector<Blob> blobs = MeasureSpacing(found, kept);

    for (int pass = 0; pass < 3; ++pass) {
        const Graph g = Triangulate(blobs, kept);
        if (g.index.size() < 3)
            break;
        bool changed = false;
        // Crowding: the weaker of two blobs too near each other goes (the
        // blobs are by strength, so the later one).
        for (std::size_t p = 0; p < g.index.size(); ++p) {
            const int i = g.index[p];
            if (!kept[i])
                continue;
            for (int e = g.graph.first[p]; e < g.graph.first[p + 1]; ++e) {
                const int j = g.index[g.graph.neighbours[e]];
                const double local = 0.5 * (blobs[i].spacing + blobs[j].spacing);
                if (kept[j] && j > i && Distance(blobs[i], blobs[j]) < CROWDED * local) {
                    kept[j] = 0;
                    changed = true;
                }
            }
        }
        // Apart from the lattice: too few neighbours at a lattice's
        // distance, the nearest too far (a seed's nearest is never farther
        // than its third nearest, which the spacing is), or all of them to
        // one side (a fleck beyond the rim, whose neighbours are rim seeds).
        for (std::size_t p = 0; p < g.index.size(); ++p) {
            const int i = g.index[p];
            if (!kept[i])
                continue;
            std::vector<double> angles;
            std::vector<double> strengths;
            double nearest = INFINITY;
            for (int e = g.graph.first[p]; e < g.graph.first[p + 1]; ++e) {
                const int j = g.index[g.graph.neighbours[e]];
                const double d = Distance(blobs[i], blobs[j]);
                if (kept[j] && d <= LINK * blobs[i].spacing) {
                    angles.push_back(std::atan2(blobs[j].y - blobs[i].y, blobs[j].x - blobs[i].x));
                    strengths.push_back(blobs[j].strength);
                }
                if (kept[j])
                    nearest = std::min(nearest, d);
            }
            const double gap = LargestGap(angles);
            bool outshone = false;
            if (gap > EDGE_GAP && !strengths.empty()) {
                std::nth_element(strengths.begin(), strengths.begin() + strengths.size() / 2, strengths.end());
                const bool exposed = gap > RIM_GAP || int(angles.size()) < LATTICE_NEIGHBOURS;
                outshone = blobs[i].strength < (exposed ? 1.0 : EDGE_STRENGTH) * strengths[strengths.size() / 2];
            }
            if (int(angles.size()) < 2 || nearest > NEAREST * blobs[i].spacing || outshone) {
                kept[i] = 0;
                changed = true;
            }
        }
        if (!changed)
            break;
    }

    // The head is the largest patch of seeds linked at a lattice's distance;
    // other patches are texture elsewhere.
    {
        const Graph g = Triangulate(blobs, kept);
        const std::size_t m = g.index.size();
        if (m >= 3) {
            std::vector<int> component(m, -1);
            std::vector<int> sizes;
            for (std::size_t s = 0; s < m; ++s) {
                if (component[s] >= 0)
                    continue;
                const int label = int(sizes.size());
                sizes.push_back(0);
                std::vector<int> stack{int(s)};
                component[s] = label;
                while (!stack.empty()) {
                    const int p = stack.back();
                    stack.pop_back();
                    ++sizes[label];
                    for (int e = g.graph.first[p]; e < g.graph.first[p + 1]; ++e) {
                        const int q = g.graph.neighbours[e];
                        if (component[q] < 0 &&
                            Distance(blobs[g.index[p]], blobs[g.index[q]]) <= LINK * blobs[g.index[p]].spacing) {
                            component[q] = label;
                            stack.push_back(q);
                        }
                    }
                }
            }
            const int largest = int(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
            for (std::size_t p = 0; p < m; ++p)
                if (component[p] != largest)
                    kept[g.index[p]] = 0;
        }
    }

    // Holes the lattice surrounds, where a weak blob is.
    std::vector<char> inferred(n, 0);
    {
        const Graph g = Triangulate(blobs, kept);
        std::vector<PlanePoint> points;
        for (int i : g.index)
            points.push_back({blobs[i].x, blobs[i].y});
        // A grid of the kept seeds for the search about each weak blob.
        double cell = 0.0;
        for (int i : g.index)
            cell = std::max(cell, LINK * blobs[i].spacing);
        if (!g.index.empty() && cell > 0.0) {
            double minX = points[0].x, minY = points[0].y;
            for (const PlanePoint& p : points) {
                minX = std::min(minX, p.x);
                minY = std::min(minY, p.y);
            }
            std::vector<std::vector<int>> buckets;
            double maxX = minX, maxY = minY;
            for (const PlanePoint& p : points) {
                maxX = std::max(maxX, p.x);
                maxY = std::max(maxY, p.y);
            }
            const int columns = int((maxX - minX) / cell) + 1, rows = int((maxY - minY) / cell) + 1;
            buckets.resize(std::size_t(columns) * rows);
            for (std::size_t p = 0; p < points.size(); ++p)
                buckets[std::size_t(int((points[p].y - minY) / cell)) * columns + int((points[p].x - minX) / cell)]
                    .push_back(int(p));
            std::vector<int> added;
            for (std::size_t i = 0; i < n; ++i) {
                if (kept[i])
                    continue;
                const Blob& b = blobs[i];
                const int c = int(std::floor((b.x - minX) / cell)), r = int(std::floor((b.y - minY) / cell));
                std::vector<double> angles;
                bool hole = true;
                for (int dr = -1; dr <= 1 && hole; ++dr)
                    for (int dc = -1; dc <= 1 && hole; ++dc) {
                        if (r + dr < 0 || r + dr >= rows || c + dc < 0 || c + dc >= columns)
                            continue;
                        for (int p : buckets[std::size_t(r + dr) * columns + c + dc]) {
                            const double d = std::hypot(points[p].x - b.x, points[p].y - b.y);
                            hole = hole && d >= HOLE * b.spacing;
                            if (d <= LINK * b.spacing)
                                angles.push_back(std::atan2(points[p].y - b.y, points[p].x - b.x));
                        }
                    }
                // Nor too near another weak blob taken already.
                for (int j : added)
                    hole = hole && Distance(blobs[j], b) >= HOLE * b.spacing;
                if (hole && int(angles.size()) >= INFERRED_NEIGHBOURS && LargestGap(angles) <= HOLE_GAP) {
                    added.push_back(int(i));
                    inferred[i] = 1;
                }
            }
        }
    }

    std::vector<LatticeSeed> seeds;
    for (std::size_t i = 0; i < n; ++i)
        if (kept[i] || inferred[i])
            seeds.push_back({blobs[i], inferred[i] != 0});
    return seeds;
}
