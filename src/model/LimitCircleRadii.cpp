#include "model/PatternEngine.h"
#include "model/StoredTwoPi.h"

#include <cmath>

namespace {

constexpr int MAX_FIRST_TURN = 20;

bool IsFinitePosition(const Locus& locus)
{
    return std::isfinite(locus.x) && std::isfinite(locus.y);
}

} // namespace

// The first circles of the spiral all get one common radius, searched by
// bisection so that the closest two of them just touch (within half a pixel).
double CPatternEngine::FitFirstTurnRadius(int k)
{
    double lo = 0.0;
    double hi = 2 * m_dFirstRadius;
    if (hi < m_dRadiusStep)
        hi = m_dRadiusStep;

    // Only loci that exist take part: with fewer loci than the first-turn
    // count the remaining records are not part of the pattern.
    const int n = k < m_nLoci ? k : m_nLoci;

    // With a single locus there is no pair to fit, and with a position that
    // is not a number no overlap can ever be measured: keep the first guess.
    bool measurable = n >= 2;
    for (int i = 0; i < n && measurable; ++i)
        measurable = IsFinitePosition(m_loci[i]);

    double h = -1.5;
    double R = 0.0;
    int pass = 0;
    while (h < -0.5 || h > 0.5) {
        const double previous = R;
        if (pass > 0) {
            if (h > 0.5)
                hi = previous;
            else if (h < -0.5)
                lo = previous;
        }
        R = (hi - lo) * 0.5 + lo;
        for (int i = 0; i < n; ++i)
            m_loci[i].radius = R;
        if (!measurable)
            break;

        h = -2000000000.0;
        for (int j = 0; j < n; ++j) {
            for (int l = 0; l < n; ++l) {
                if (j == l)
                    continue;
                const double dy = m_loci[l].y - m_loci[j].y;
                const double dx = m_loci[l].x - m_loci[j].x;
                const double v = (m_loci[j].radius + m_loci[l].radius) - std::sqrt(dy * dy + dx * dx);
                if (v > h)
                    h = v;
            }
        }
        pass = pass + 1;

        // Once the bracket has collapsed to one representable value further
        // passes cannot change anything (this happens only when distances
        // overflow); stop instead of spinning.
        if (pass > 1 && R == previous)
            break;
    }
    return R;
}

int CPatternEngine::FirstTurnCount() const
{
    // Angle steps, added one by one, until their sum exceeds the stored full
    // circle; the rounding of the repeated addition decides the exact fits.
    int k;
    if (m_dAngleStep < 0.05) {
        k = MAX_FIRST_TURN;
    } else {
        double sum = 0.0;
        k = 0;
        while (sum <= STORED_TWO_PI) {
            sum = sum + m_dAngleStep;
            k = k + 1;
        }
    }

    // The lower bound comes last: the bisection needs at least one pair.
    if (k > m_nLoci)
        k = m_nLoci;
    if (k > MAX_FIRST_TURN)
        k = MAX_FIRST_TURN;
    else if (k < 3)
        k = 3;
    return k;
}

void CPatternEngine::LimitCircleRadii()
{
    SizeCircles(m_inputs.centreX, m_inputs.centreY, nullptr);
}

void CPatternEngine::SizeCircles(double originX, double originY, const SectorHint* hints)
{
    if (m_nLoci <= 0)
        return;

    const int k = FirstTurnCount();

    // The first turn's circles share one radius.
    FitFirstTurnRadius(k);

    // Every later circle grows until it touches the nearest earlier one,
    // ties to the more recent locus. The polar index answers that without
    // looking at every earlier locus; positions it cannot index are scanned
    // in full.
    if (m_nLoci <= 1)
        return;
    if (m_index.Reset(m_loci, m_nLoci, originX, originY, hints)) {
        m_index.Insert(m_loci, 0);
        for (int m = 1; m < m_nLoci; ++m) {
            double best = 2000000000.0;
            int bestIndex = -1;
            m_index.FindNearestGap(m_loci, m, best, bestIndex);
            if (bestIndex >= 0)
                m_loci[m].constrainedBy = bestIndex;
            m_loci[m].radius = best;
            m_index.Insert(m_loci, m);
        }
        return;
    }
    for (int m = 1; m < m_nLoci; ++m) {
        Locus& current = m_loci[m];
        double best = 2000000000.0;
        for (int j = m - 1; j >= 0; --j) {
            const double dx = m_loci[j].x - current.x;
            const double dy = m_loci[j].y - current.y;
            const double g = std::sqrt(dx * dx + dy * dy) - m_loci[j].radius;
            if (g < best) {
                best = g;
                current.constrainedBy = j;
            }
        }
        current.radius = best;
    }
}
