#include "analysis/NeighbourSearch.h"

#include <algorithm>
#include <cmath>

bool DirectionsApart(double ux, double uy, double vx, double vy)
{
    // cos(angle) <= 1/2, squared to stay clear of square roots.
    const double dot = ux * vx + uy * vy;
    if (dot <= 0.0)
        return true;
    return 4.0 * dot * dot <= (ux * ux + uy * uy) * (vx * vx + vy * vy);
}

void LatticeOffset(const Locus& from, const Locus& to, double twoPi, double& x, double& y)
{
    const double turns = (to.angle - from.angle) / twoPi;
    x = turns - std::round(turns);
    y = (std::log(to.distance) - std::log(from.distance)) / twoPi;
}

namespace {

// LatticeOffset with the logarithms of the distances already taken: the
// same operations on the same values, so the same bits.
void Offset(const Locus& from, double lnFrom, const Locus& to, double lnTo, double twoPi, double& x, double& y)
{
    const double turns = (to.angle - from.angle) / twoPi;
    x = turns - std::round(turns);
    y = (lnTo - lnFrom) / twoPi;
}

// True when no locus whose height is at most `reach` can lie within squared
// distance `best` of a locus at height `height`; the margin covers the
// rounding of the heights.
bool OutOfReach(double height, double reach, double best)
{
    const double shortest = height - reach - 1e-9 * (std::fabs(height) + std::fabs(reach)) - 1e-12;
    return shortest > 0.0 && shortest * shortest > best;
}

} // namespace

std::vector<NeighbourPair> FindNeighbourPairs(const Locus* loci, int count, double twoPi)
{
    std::vector<NeighbourPair> pairs(static_cast<std::size_t>(std::max(count, 0)));
    if (count <= 1)
        return pairs;

    // Height of every locus, and the greatest height among each locus and
    // all older ones.
    std::vector<double> reach(static_cast<std::size_t>(count));
    std::vector<double> ln(static_cast<std::size_t>(count));
    bool bounded = true;
    for (int i = 0; i < count; ++i) {
        ln[i] = std::log(loci[i].distance);
        const double height = ln[i] / twoPi;
        bounded = bounded && !std::isnan(height) && height != HUGE_VAL;
        reach[i] = i == 0 ? height : std::max(reach[i - 1], height);
    }

    for (int i = 1; i < count; ++i) {
        const Locus& here = loci[i];
        NeighbourPair& pair = pairs[i];
        const double height = ln[i] / twoPi;
        const bool prune = bounded && std::isfinite(height);

        // Scanning from the newest down and replacing only on a strictly
        // smaller distance gives ties to the higher index.
        double best = HUGE_VAL;
        for (int j = i - 1; j >= 0; --j) {
            if (prune && OutOfReach(height, reach[j], best))
                break;
            double x = 0.0;
            double y = 0.0;
            Offset(here, ln[i], loci[j], ln[j], twoPi, x, y);
            const double d = x * x + y * y;
            if (d < best) {
                best = d;
                pair.nearest = j;
            }
        }
        if (pair.nearest < 0)
            continue;
        double ux = 0.0;
        double uy = 0.0;
        Offset(here, ln[i], loci[pair.nearest], ln[pair.nearest], twoPi, ux, uy);

        best = HUGE_VAL;
        for (int j = i - 1; j >= 0; --j) {
            if (prune && OutOfReach(height, reach[j], best))
                break;
            double vx = 0.0;
            double vy = 0.0;
            Offset(here, ln[i], loci[j], ln[j], twoPi, vx, vy);
            const double d = vx * vx + vy * vy;
            if (d < best && j != pair.nearest && DirectionsApart(ux, uy, vx, vy)) {
                best = d;
                pair.across = j;
            }
        }
    }
    return pairs;
}
