#include "model/WhorlanModel.h"

#include <cmath>

namespace {

// Share of a sampling circle of radius d (about the pattern centre) that lies
// inside the circle of a locus at distance r with radius R, as a fraction of
// a full turn, using the stored full circle `twoPi`.
//
// Inside the crossing range this is the law-of-cosines arc. The run of loci
// that sampling visits can also hold circles the sampling circle does not
// cross (it lies wholly inside or misses), circles of no size, and a locus on
// the centre, where the arc formula has no value; those get their true share.
double ArcShare(double r, double R, double d, double twoPi)
{
    if (!(R > 0.0))
        return 0.0;
    if (r == 0.0)
        return d < R ? 1.0 : 0.0;
    const double q = (r * r + d * d - R * R) / (r * d * 2);
    // Outside -1..1 the arc is the whole sampling circle or none of it; the
    // arc cosine of the clamped value is known exactly, so skip the call.
    static const double WHOLE_ARC = std::acos(-1.0);
    if (q <= -1.0)
        return 2 * WHOLE_ARC / twoPi;
    if (q >= 1.0)
        return 0.0;
    return 2 * std::acos(q) / twoPi;
}

} // namespace

void CWhorlanModel::SampleDensity(double low, double high, int count)
{
    // 1-2. Bounds and count are corrected silently.
    if (!(high > low))
        high = low + 1.0;
    if (count < 2)
        count = 2;
    else if (count >= MAX_DENSITY_SAMPLES)
        count = MAX_DENSITY_SAMPLES;
    m_nDensityCount = count;

    const double step = (high - low) / count;
    m_dMaxDensity = 0.0;

    // 4. Repeated addition up to a bound computed once; rounding decides
    // whether the candidate right at the bound is taken, so a run takes
    // `count` or `count` + 1 samples. The sample count is also bounded, which
    // matters only when the step is lost in the magnitude of `low`.
    // The first locus whose circle reaches out to d is the first at which
    // the running maximum of distance + radius reaches d. Sampling distances
    // only grow, so that index only moves forward.
    double reach = -HUGE_VAL;
    for (int k = 0; k < m_nLoci; ++k) {
        const double outer = m_loci[k].distance + m_loci[k].radius;
        if (outer > reach)
            reach = outer;
        m_adPrefixReach[k] = reach;
    }
    int i = 0;

    const double bound = high + step;
    double d = low + step;
    for (int s = 0; d <= bound && s <= count; ++s, d = d + step) {
        // 5.1 First locus whose circle reaches out to d.
        while (i < m_nLoci && !(m_adPrefixReach[i] >= d))
            ++i;

        // 5.2-5.3 The unbroken run from there whose inner edges lie within d.
        double density = 0.0;
        for (int k = i; k < m_nLoci && m_loci[k].distance - m_loci[k].radius <= d; ++k)
            density = density + ArcShare(m_loci[k].distance, m_loci[k].radius, d, m_dTwoPi);

        // 5.4 The table has room for `count` samples; an extra one still
        // counts towards the maximum.
        if (s < MAX_DENSITY_SAMPLES) {
            m_density[s].radius = d;
            m_density[s].density = density;
        }

        // 5.5 Strictly greater: among equal maxima the nearer one stays.
        if (density > m_dMaxDensity) {
            m_dMaxDensity = density;
            m_dMaxDensityRadius = d;
        }
    }
}
