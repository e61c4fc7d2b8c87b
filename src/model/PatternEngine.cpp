#include "model/PatternEngine.h"

#include <cmath>

CPatternEngine::CPatternEngine()
{
    // The tables are filled from record 0 by each computation and records past
    // the counts are never read; clearing them once keeps whatever a caller
    // inspects deterministic.
    for (Locus& locus : m_loci)
        locus = Locus{0.0, 0.0, 0.0, 0, 0.0, 0.0};
    for (DensitySample& sample : m_density)
        sample = DensitySample{0.0, 0.0};
}

void CPatternEngine::Compute(const PatternInputs& inputs)
{
    m_inputs = inputs;
    const double cx = inputs.centreX;
    const double cy = inputs.centreY;
    const double stopDistance = inputs.stopDistance;
    m_dAngleStep = inputs.angleStep;
    m_dRadiusStep = inputs.radiusStep;

    // Clamp the radius separation to what the progression can use; the
    // geometric one starts off the centre, where a ratio can grow.
    double firstDistance;
    if (inputs.arithmetic) {
        if (m_dRadiusStep < 0.1)
            m_dRadiusStep = 0.1;
        firstDistance = 0.0;
    } else {
        if (m_dRadiusStep < 0.01)
            m_dRadiusStep = 0.01;
        if (m_dRadiusStep > 1000)
            m_dRadiusStep = 1000.0;
        firstDistance = 0.333;
    }
    m_dFirstRadius = firstDistance;

    // Placement. The stop test measures the last locus from its rounded
    // offsets, not from r, and subtracts the separation even when it is a ratio.
    // Before the first locus the offset is 0 and the stop distance is never
    // negative, so the first locus is always placed; the test is skipped there
    // to keep that true for any inputs.
    //
    // The angles, accumulated by repeated addition, and their sines and
    // cosines depend on the angle step alone: they come from the table,
    // which keeps them while the step stays.
    m_angles.Use(m_dAngleStep);
    m_nLoci = 0;
    double r = firstDistance;
    double dx = 0.0;
    double dy = 0.0;
    do {
        if (m_nLoci > 0 && std::sqrt(dy * dy + dx * dx) - m_dRadiusStep >= stopDistance)
            break;
        const int n = m_nLoci;
        m_angles.Reach(n);
        dx = r * m_angles.Cos(n);
        dy = r * m_angles.Sin(n);
        Locus& locus = m_loci[n];
        locus.distance = r;
        locus.angle = m_angles.Angle(n);
        locus.x = dx + cx;
        locus.y = dy + cy;
        m_nLoci = n + 1;
        if (inputs.arithmetic)
            r = r + m_dRadiusStep;
        else
            r = r * (m_dRadiusStep + 1);
    } while (m_nLoci < MAX_LOCI);

    // Circle sizing, which knows every direction from its angle.
    SizeCircles(cx, cy, m_angles.Hints());
}

int CPatternEngine::SequenceInterval() const
{
    // With fewer than two loci the middle locus is the first one, which no
    // circle limits: there is no interval to report.
    if (m_nLoci < 2)
        return 0;
    const int middle = static_cast<int>(m_nLoci * 0.5);
    return middle - m_loci[middle].constrainedBy;
}
