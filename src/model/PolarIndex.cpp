#include "model/PolarIndex.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double SECTOR_WIDTH = 6.283185307179586 / POLAR_SECTORS;

// sin((k - 1) * width) for k sectors apart, shaved so that rounding in the
// directions of the centres can never make it too large; 1 from a right
// angle on.
struct SineTable
{
    double value[POLAR_SECTORS / 2 + 2];
    SineTable()
    {
        for (int k = 0; k < POLAR_SECTORS / 2 + 2; ++k) {
            const double delta = (k - 1) * SECTOR_WIDTH - 1e-9;
            value[k] = delta <= 0.0 ? 0.0 : delta >= 1.5707963267948966 ? 1.0 : std::sin(delta) * (1.0 - 1e-12);
        }
    }
};

const SineTable SINES;

// The gap from a centre at (px, py) to the edge of circle j, as the full
// scan computes it.
inline double Gap(const Locus& j, double px, double py)
{
    const double dx = j.x - px;
    const double dy = j.y - py;
    return std::sqrt(dx * dx + dy * dy) - j.radius;
}

inline bool Beats(double g, int j, double best, int bestIndex)
{
    return g < best || (g == best && bestIndex >= 0 && j > bestIndex);
}

} // namespace

int CPolarIndex::SectorOf(double dx, double dy)
{
    const int sector = static_cast<int>((std::atan2(dy, dx) + 3.141592653589793) / SECTOR_WIDTH);
    return std::clamp(sector, 0, POLAR_SECTORS - 1);
}

// The direction of a placed locus is its angle modulo a true full turn (the
// sine and cosine reduce it exactly). In sectors that is u = angle * 64 /
// (2 pi), where the product and the rounded constant are each off by at most
// one part in 2^53, so u by at most |u| * 2^-51; u - floor(u) itself is
// exact (at most 2^-53 off when -1 < u < 0). Directions measured from the
// negative x axis, as SectorOf counts them, put sector 0 half a turn on.
SectorHint CPolarIndex::HintForAngle(double angle)
{
    constexpr double SECTORS_PER_RADIAN = POLAR_SECTORS / 6.283185307179586;
    constexpr double RADIANS_PER_SECTOR_BELOW = 0.0981747; // pi / 32 = 0.098174770...
    const double u = angle * SECTORS_PER_RADIAN;
    if (!(std::fabs(u) < 0x1p40))
        return {};
    const double whole = std::floor(u);
    const double f = u - whole;
    const double margin = std::min(f, 1.0 - f) - std::fabs(u) * 0x1p-51 - 0x1p-52;
    if (!(margin > 0.0))
        return {};
    const long long turnSector = static_cast<long long>(whole) % POLAR_SECTORS;
    const int sector = static_cast<int>((turnSector + POLAR_SECTORS + POLAR_SECTORS / 2) % POLAR_SECTORS);
    return {sector, margin * RADIANS_PER_SECTOR_BELOW};
}

// The stored centre is x = fl(fl(distance * fl(cos)) + originX), and y alike.
// Against distance * (cos, sin) of the exact angle each coordinate is off by
// at most |x| * 2^-53 (the sum), distance * 2^-53 (the product) and distance
// * 2^-52 (the cosine, within one unit in the last place), so the offset by
// E <= (|x| + |y|) * 2^-53 + distance * 3 * 2^-52 in all, which turns its
// direction by at most asin(E / distance) <= 1.6 * E / distance. The test
// below asks for less than an eighth of the hint's edge.
bool CPolarIndex::HintHolds(const SectorHint& hint, double distance, double x, double y)
{
    return hint.edge > 0.0 && distance > 0x1p-1000 &&
           (std::fabs(x) + std::fabs(y) + 4.0 * distance) * 0x1p-50 < distance * hint.edge;
}

bool CPolarIndex::Reset(const Locus* loci, int count, double originX, double originY, const SectorHint* hints)
{
    if (count <= 0 || count > POLAR_INDEX_CAPACITY || !std::isfinite(originX) || !std::isfinite(originY))
        return false;
    for (int i = 0; i < count; ++i) {
        const double dx = loci[i].x - originX;
        const double dy = loci[i].y - originY;
        if (!std::isfinite(dx) || !std::isfinite(dy))
            return false;
        m_adRho[i] = std::sqrt(dx * dx + dy * dy);
        // The index only prunes, so any sector that certainly holds the
        // centre gives the same answers; the hint saves the arc tangent.
        if (hints && HintHolds(hints[i], loci[i].distance, loci[i].x, loci[i].y))
            m_anSector[i] = hints[i].sector;
        else
            m_anSector[i] = SectorOf(dx, dy);
    }
    std::fill(m_anNewest, m_anNewest + POLAR_SECTORS, -1);
    m_dMaxRadius = -HUGE_VAL;
    m_dMaxAbsRadius = 0.0;
    return true;
}

void CPolarIndex::Insert(const Locus* loci, int index)
{
    const int sector = m_anSector[index];
    const int older = m_anNewest[sector];
    const double radius = loci[index].radius;
    m_anOlder[index] = older;
    m_adMaxRho[index] = older < 0 ? m_adRho[index] : std::max(m_adRho[index], m_adMaxRho[older]);
    // A radius that is not a number never wins a comparison in the full scan
    // either, so it cannot lower any bound.
    double maxRadius = older < 0 ? -HUGE_VAL : m_adMaxRadius[older];
    if (radius > maxRadius)
        maxRadius = radius;
    m_adMaxRadius[index] = maxRadius;
    m_anNewest[sector] = index;
    if (radius > m_dMaxRadius)
        m_dMaxRadius = radius;
    if (std::fabs(radius) > m_dMaxAbsRadius)
        m_dMaxAbsRadius = std::fabs(radius);
}

void CPolarIndex::FindNearestGap(const Locus* loci, int m, double& best, int& bestIndex) const
{
    const double rho = m_adRho[m];
    const int home = m_anSector[m];
    const double px = loci[m].x;
    const double py = loci[m].y;

    // The margin that covers the rounding of gaps and bounds: a few parts
    // in 10^16 of the magnitudes involved (this distance, a radius, the best
    // gap so far), widened generously. A wider margin only looks at more,
    // so one for the largest radius inserted serves every bound.
    const double base = 1e-12 * (rho + m_dMaxAbsRadius) + 1e-300;
    double slack = base + 1e-12 * std::fabs(best);

    // One sector, unless all of it lies too far off this direction; then
    // its centres newest first, until nothing older can come close.
    const auto scan = [&](int sector, double away) {
        int j = m_anNewest[sector];
        if (j < 0 || away - m_adMaxRadius[j] - slack > best)
            return;
        for (; j >= 0; j = m_anOlder[j]) {
            // Nothing from here on lies nearer than rho - maxRho, nor has a
            // larger radius than maxRadius.
            if (rho - m_adMaxRho[j] - m_adMaxRadius[j] - slack > best)
                return;
            const double g = Gap(loci[j], px, py);
            if (Beats(g, j, best, bestIndex)) {
                best = g;
                bestIndex = j;
                slack = base + 1e-12 * std::fabs(best);
            }
        }
    };

    for (int k = 0; k <= POLAR_SECTORS / 2; ++k) {
        // Every sector k or more away lies at least this far.
        const double away = rho * SINES.value[k];
        if (away - m_dMaxRadius - slack > best)
            return;
        scan((home + k) & (POLAR_SECTORS - 1), away);
        if (k != 0 && k != POLAR_SECTORS / 2)
            scan((home - k) & (POLAR_SECTORS - 1), away);
    }
}
