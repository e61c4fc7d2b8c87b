#include "model/PatternEngine.h"
#include "model/StoredTwoPi.h"

#include "model/ArcShare.h"

#include <cmath>

double CPatternEngine::BeginDensitySampling(double low, double& high, int& count)
{
    // Bounds and count are corrected silently.
    if (!(high > low))
        high = low + 1.0;
    if (count < 2)
        count = 2;
    else if (count >= MAX_DENSITY_SAMPLES)
        count = MAX_DENSITY_SAMPLES;
    m_nDensityCount = count;
    m_dMaxDensity = 0.0;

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
    return (high - low) / count;
}

void CPatternEngine::SampleDensity(double low, double high, int count)
{
    const double step = BeginDensitySampling(low, high, count);

    // Repeated addition up to a bound computed once; rounding decides
    // whether the candidate right at the bound is taken, so a run takes
    // `count` or `count` + 1 samples. The sample count is also bounded, which
    // matters only when the step is lost in the magnitude of `low`.
    int i = 0;

    const double bound = high + step;
    double d = low + step;
    for (int s = 0; d <= bound && s <= count; ++s, d = d + step) {
        // First locus whose circle reaches out to d.
        while (i < m_nLoci && !(m_adPrefixReach[i] >= d))
            ++i;

        // The unbroken run from there whose inner edges lie within d.
        double density = 0.0;
        for (int k = i; k < m_nLoci && m_loci[k].distance - m_loci[k].radius <= d; ++k)
            density = density + ArcShare(m_loci[k].distance, m_loci[k].radius, d, STORED_TWO_PI);

        // The table has room for `count` samples; an extra one still
        // counts towards the maximum.
        if (s < MAX_DENSITY_SAMPLES) {
            m_density[s].radius = d;
            m_density[s].density = density;
        }

        // Strictly greater: among equal maxima the nearer one stays.
        if (density > m_dMaxDensity) {
            m_dMaxDensity = density;
            m_dMaxDensityRadius = d;
        }
    }
}

// Only the maximum and the first distance where it occurs are asked for, so
// most samples need no arc cosine at all. A first pass brackets every
// sample's density between sums of table bounds (see CArcShareBounds); the
// largest lower sum is a density the maximum reaches at least. A second
// pass, in the order of the samples, works out exactly (as SampleDensity
// does) only the densities whose upper sum reaches both that and the
// largest exact density so far; any other density is below the maximum, or
// not above an earlier one, and could change nothing.
void CPatternEngine::SampleMaxDensity(double low, double high, int count)
{
    static const CArcShareBounds bounds(STORED_TWO_PI);

    const double step = BeginDensitySampling(low, high, count);

    int samples = 0;
    double reached = -HUGE_VAL; // the largest lower sum
    int i = 0;
    const double bound = high + step;
    double d = low + step;
    for (int s = 0; d <= bound && s <= count; ++s, d = d + step) {
        while (i < m_nLoci && !(m_adPrefixReach[i] >= d))
            ++i;
        double upper = 0.0;
        double lower = 0.0;
        int k = i;
        for (; k < m_nLoci && m_loci[k].distance - m_loci[k].radius <= d; ++k) {
            const ShareBounds share = bounds.Bound(m_loci[k].distance, m_loci[k].radius, d);
            upper = upper + share.high;
            lower = lower + share.low;
        }
        m_aSamplePlan[s] = SamplePlan{d, upper, i, k};
        if (lower > reached)
            reached = lower;
        samples = s + 1;
    }

    for (int s = 0; s < samples; ++s) {
        const SamplePlan& plan = m_aSamplePlan[s];
        if (plan.upper < reached || !(plan.upper > m_dMaxDensity))
            continue;
        double density = 0.0;
        for (int k = plan.first; k < plan.end; ++k)
            density = density + ArcShare(m_loci[k].distance, m_loci[k].radius, plan.distance, STORED_TWO_PI);
        if (density > m_dMaxDensity) {
            m_dMaxDensity = density;
            m_dMaxDensityRadius = plan.distance;
        }
    }
}
