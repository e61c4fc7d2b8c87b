#pragma once

// The straightforward transcriptions of circle sizing and density sampling:
// every earlier locus scanned for every circle, the locus table scanned from
// its start for every sample. The program's own versions must give the same
// results to the bit; tests and benchmarks compare against these.

#include "model/PatternEngine.h"
#include "model/StoredTwoPi.h"

#include <cmath>

inline void ReferenceLimitCircleRadii(CPatternEngine& m)
{
    if (m.m_nLoci <= 0)
        return;
    m.FitFirstTurnRadius(m.FirstTurnCount());
    for (int i = 1; i < m.m_nLoci; ++i) {
        Locus& current = m.m_loci[i];
        double best = 2000000000.0;
        for (int j = i - 1; j >= 0; --j) {
            const double dx = m.m_loci[j].x - current.x;
            const double dy = m.m_loci[j].y - current.y;
            const double g = std::sqrt(dx * dx + dy * dy) - m.m_loci[j].radius;
            if (g < best) {
                best = g;
                current.constrainedBy = j;
            }
        }
        current.radius = best;
    }
}

inline double ReferenceArcShare(double r, double R, double d, double twoPi)
{
    if (!(R > 0.0))
        return 0.0;
    if (r == 0.0)
        return d < R ? 1.0 : 0.0;
    double q = (r * r + d * d - R * R) / (r * d * 2);
    if (q < -1.0)
        q = -1.0;
    else if (q > 1.0)
        q = 1.0;
    return 2 * std::acos(q) / twoPi;
}

inline void ReferenceSampleDensity(CPatternEngine& m, double low, double high, int count)
{
    if (!(high > low))
        high = low + 1.0;
    if (count < 2)
        count = 2;
    else if (count >= MAX_DENSITY_SAMPLES)
        count = MAX_DENSITY_SAMPLES;
    m.m_nDensityCount = count;
    const double step = (high - low) / count;
    m.m_dMaxDensity = 0.0;
    const double bound = high + step;
    double d = low + step;
    for (int s = 0; d <= bound && s <= count; ++s, d = d + step) {
        int i = 0;
        while (i < m.m_nLoci && !(m.m_loci[i].distance + m.m_loci[i].radius >= d))
            ++i;
        double density = 0.0;
        for (int k = i; k < m.m_nLoci && m.m_loci[k].distance - m.m_loci[k].radius <= d; ++k)
            density = density + ReferenceArcShare(m.m_loci[k].distance, m.m_loci[k].radius, d, STORED_TWO_PI);
        if (s < MAX_DENSITY_SAMPLES) {
            m.m_density[s].radius = d;
            m.m_density[s].density = density;
        }
        if (density > m.m_dMaxDensity) {
            m.m_dMaxDensity = density;
            m.m_dMaxDensityRadius = d;
        }
    }
}
