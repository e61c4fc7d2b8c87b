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

// The margin that covers the rounding of gaps and bounds: a few parts in
// 10^16 of the magnitudes involved, widened generously.
double Slack(double a, double b, double c)
{
    return 1e-12 * (std::fabs(a) + std::fabs(b) + std::fabs(c)) + 1e-300;
}

} // namespace

bool CPolarIndex::Reset(const Locus* loci, int count, double originX, double originY)
{
    if (count <= 0 || count > POLAR_INDEX_CAPACITY || !std::isfinite(originX) || !std::isfinite(originY))
        return false;
    for (int i = 0; i < count; ++i) {
        const double dx = loci[i].x - originX;
        const double dy = loci[i].y - originY;
        if (!std::isfinite(dx) || !std::isfinite(dy))
            return false;
        m_adRho[i] = std::sqrt(dx * dx + dy * dy);
        int sector = static_cast<int>((std::atan2(dy, dx) + 3.141592653589793) / SECTOR_WIDTH);
        m_anSector[i] = std::clamp(sector, 0, POLAR_SECTORS - 1);
    }
    std::fill(m_anNewest, m_anNewest + POLAR_SECTORS, -1);
    m_dMaxRadius = -HUGE_VAL;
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
}

void CPolarIndex::ScanSector(const Locus* loci, int m, int sector, double& best, int& bestIndex) const
{
    const double rho = m_adRho[m];
    const double px = loci[m].x;
    const double py = loci[m].y;
    for (int j = m_anNewest[sector]; j >= 0; j = m_anOlder[j]) {
        // Nothing from here on lies nearer than rho - maxRho, nor has a
        // larger radius than maxRadius.
        const double reach = rho - m_adMaxRho[j] - m_adMaxRadius[j];
        if (reach - Slack(rho, m_adMaxRadius[j], best) > best)
            return;
        const double dx = loci[j].x - px;
        const double dy = loci[j].y - py;
        const double g = std::sqrt(dx * dx + dy * dy) - loci[j].radius;
        if (g < best || (g == best && bestIndex >= 0 && j > bestIndex)) {
            best = g;
            bestIndex = j;
        }
    }
}

void CPolarIndex::FindNearestGap(const Locus* loci, int m, double& best, int& bestIndex) const
{
    const double rho = m_adRho[m];
    const int home = m_anSector[m];
    for (int k = 0; k <= POLAR_SECTORS / 2; ++k) {
        // Every sector k or more away lies at least this far.
        const double away = rho * SINES.value[k];
        if (away - m_dMaxRadius - Slack(rho, m_dMaxRadius, best) > best)
            return;
        const int a = (home + k) % POLAR_SECTORS;
        const int b = (home - k + POLAR_SECTORS) % POLAR_SECTORS;
        for (const int sector : {a, b}) {
            const int newest = m_anNewest[sector];
            if (newest >= 0 && !(away - m_adMaxRadius[newest] - Slack(rho, m_adMaxRadius[newest], best) > best))
                ScanSector(loci, m, sector, best, bestIndex);
            if (a == b)
                break;
        }
    }
}
