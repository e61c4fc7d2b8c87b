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

double TurnsOf(const Locus& locus, double twoPi)
{
    return locus.angle / twoPi;
}

double HeightOf(const Locus& locus, double twoPi)
{
    return std::log(locus.distance) / twoPi;
}

namespace {

constexpr int SECTORS = 64;

// Covers the rounding of turns, heights and their differences.
double Margin(double a, double b)
{
    return 1e-9 * (std::fabs(a) + std::fabs(b)) + 1e-12;
}

class CSectorIndex
{
public:
    CSectorIndex(const std::vector<double>& turns, const std::vector<double>& heights)
        : m_turns(turns), m_heights(heights), m_sector(turns.size()), m_older(turns.size()), m_reach(turns.size())
    {
        std::fill(m_newest, m_newest + SECTORS, -1);
        for (std::size_t i = 0; i < turns.size(); ++i) {
            const double part = turns[i] - std::floor(turns[i]);
            m_sector[i] = std::clamp(static_cast<int>(part * SECTORS), 0, SECTORS - 1);
        }
    }

    void Insert(int i)
    {
        const int s = m_sector[i];
        const int older = m_newest[s];
        m_older[i] = older;
        m_reach[i] = older < 0 ? m_heights[i] : std::max(m_heights[i], m_reach[older]);
        m_newest[s] = i;
    }

    // The nearest inserted locus to locus i that `accept` takes, ties to the
    // higher index; `bestIndex` stays -1 when there is none.
    template <class Accept>
    void FindNearest(int i, const Accept& accept, double& best, int& bestIndex) const
    {
        const int home = m_sector[i];
        const double height = m_heights[i];
        for (int k = 0; k <= SECTORS / 2; ++k) {
            // Every locus k or more sectors away lies this far aside at least.
            const double aside = std::max(0.0, (k - 1) / static_cast<double>(SECTORS) - 1e-9);
            if (aside * aside > best)
                return;
            const int a = (home + k) % SECTORS;
            const int b = (home - k + SECTORS) % SECTORS;
            Scan(i, a, height, aside, accept, best, bestIndex);
            if (b != a)
                Scan(i, b, height, aside, accept, best, bestIndex);
        }
    }

private:
    template <class Accept>
    void Scan(int i, int sector, double height, double aside, const Accept& accept, double& best, int& bestIndex) const
    {
        for (int j = m_newest[sector]; j >= 0; j = m_older[j]) {
            const double below = height - m_reach[j] - Margin(height, m_reach[j]);
            if (below > 0.0 && below * below + aside * aside > best)
                return;
            double x = 0.0;
            double y = 0.0;
            LatticeOffset(m_turns[i], m_heights[i], m_turns[j], m_heights[j], x, y);
            const double d = x * x + y * y;
            if ((d < best || (d == best && bestIndex >= 0 && j > bestIndex)) && accept(j, x, y)) {
                best = d;
                bestIndex = j;
            }
        }
    }

    const std::vector<double>& m_turns;
    const std::vector<double>& m_heights;
    std::vector<int> m_sector;
    std::vector<int> m_older; // next older locus of the same sector, -1 at the end
    std::vector<double> m_reach; // greatest height among a locus and the older ones of its sector
    int m_newest[SECTORS];
};

// Every earlier locus, newest first: for positions the sectors cannot bound.
template <class Accept>
void ScanAll(int i, const std::vector<double>& turns, const std::vector<double>& heights, const Accept& accept,
             double& best, int& bestIndex)
{
    for (int j = i - 1; j >= 0; --j) {
        double x = 0.0;
        double y = 0.0;
        LatticeOffset(turns[i], heights[i], turns[j], heights[j], x, y);
        const double d = x * x + y * y;
        if (d < best && accept(j, x, y)) {
            best = d;
            bestIndex = j;
        }
    }
}

} // namespace

std::vector<NeighbourPair> FindNeighbourPairs(const Locus* loci, int count, double twoPi)
{
    std::vector<NeighbourPair> pairs(static_cast<std::size_t>(std::max(count, 0)));
    if (count <= 1)
        return pairs;

    std::vector<double> turns(static_cast<std::size_t>(count));
    std::vector<double> heights(static_cast<std::size_t>(count));
    // The bounds need finite turns, and heights that are numbers below
    // infinity (a locus on the centre has height minus infinity, which
    // bounds nothing but breaks nothing).
    bool bounded = true;
    for (int i = 0; i < count; ++i) {
        turns[i] = TurnsOf(loci[i], twoPi);
        heights[i] = HeightOf(loci[i], twoPi);
        bounded = bounded && std::isfinite(turns[i]) && !std::isnan(heights[i]) && heights[i] != HUGE_VAL;
    }

    CSectorIndex index(turns, heights);
    if (bounded)
        index.Insert(0);
    const auto any = [](int, double, double) { return true; };
    for (int i = 1; i < count; ++i) {
        NeighbourPair& pair = pairs[i];
        double best = HUGE_VAL;
        const bool prune = bounded && std::isfinite(heights[i]);
        if (prune)
            index.FindNearest(i, any, best, pair.nearest);
        else
            ScanAll(i, turns, heights, any, best, pair.nearest);

        if (pair.nearest >= 0) {
            double ux = 0.0;
            double uy = 0.0;
            LatticeOffset(turns[i], heights[i], turns[pair.nearest], heights[pair.nearest], ux, uy);
            const int nearest = pair.nearest;
            const auto apart = [&](int j, double x, double y) { return j != nearest && DirectionsApart(ux, uy, x, y); };
            if (prune) {
                // The second neighbour is nearly always within twice the
                // first one's distance; looking there first lets the bounds
                // work from the start. When nothing lies that near the
                // reach grows fourfold at a time, and only then is
                // everything looked at. Each search finds every locus
                // nearer than its reach, so the answer is the same.
                double reach = 4.0 * best;
                for (int widen = 0; pair.across < 0; ++widen) {
                    best = widen < 4 && reach > 0.0 && reach < HUGE_VAL ? reach : HUGE_VAL;
                    index.FindNearest(i, apart, best, pair.across);
                    if (best == HUGE_VAL)
                        break;
                    reach *= 16.0;
                }
            } else {
                best = HUGE_VAL;
                ScanAll(i, turns, heights, apart, best, pair.across);
            }
        }
        if (bounded)
            index.Insert(i);
    }
    return pairs;
}
