#pragma once

// The straightforward pattern computation: separations from the sliders, the
// selected fraction or a sweep point, every locus placed with its own sine
// and cosine of the accumulated angle, then the straightforward circle
// sizing. The program's ComputeLoci, whatever it reuses from one call to the
// next, must leave the same table to the bit.

#include "ReferencePattern.h"
#include "TestView.h"

#include <cmath>

inline double ReferenceSliderFraction(int position, int range)
{
    const double divisor = static_cast<double>(range - 1);
    if (divisor == 0.0)
        return 0.0;
    return static_cast<double>(position) / divisor;
}

inline void ReferenceComputeLoci(CTestView& m)
{
    const double cy = m.PatternCentreY();
    const int stopDistance = m.StopDistance();
    const double cx = m.PatternCentreX();

    if (m.m_bSweepPoint) {
        m.m_dAngleStep = m.m_dTwoPi * m.m_dPointAngle;
        m.m_dRadiusStep = m.m_dPointRadius;
    } else {
        if (m.m_bFractionSelected) {
            if (m.m_dSelectedFraction == -1.0)
                m.m_dSelectedFraction = 0.61805;
            m.m_dAngleStep = m.m_dTwoPi * m.m_dSelectedFraction;
        } else {
            const double t = ReferenceSliderFraction(m.m_nAngleSliderPos, m.m_nSliderRange);
            m.m_dAngleStep = (m.m_dAngleLow + t * (m.m_dAngleHigh - m.m_dAngleLow)) * m.m_dTwoPi;
        }
        const double u = ReferenceSliderFraction(m.m_nRadiusSliderPos, m.m_nSliderRange);
        m.m_dRadiusStep = m.m_dRadiusLow + u * (m.m_dRadiusHigh - m.m_dRadiusLow);
    }

    double firstDistance;
    if (m.m_bArithmeticRadius) {
        if (m.m_dRadiusStep < 0.1)
            m.m_dRadiusStep = 0.1;
        firstDistance = 0.0;
    } else {
        if (m.m_dRadiusStep < 0.01)
            m.m_dRadiusStep = 0.01;
        if (m.m_dRadiusStep > 1000)
            m.m_dRadiusStep = 1000.0;
        firstDistance = 0.333;
    }
    m.m_dFirstRadius = firstDistance;

    m.m_nLoci = 0;
    double r = firstDistance;
    double a = 0.0;
    double dx = 0.0;
    double dy = 0.0;
    do {
        if (m.m_nLoci > 0 && std::sqrt(dy * dy + dx * dx) - m.m_dRadiusStep >= stopDistance)
            break;
        dx = r * std::cos(a);
        dy = r * std::sin(a);
        Locus& locus = m.m_loci[m.m_nLoci];
        locus.distance = r;
        locus.angle = a;
        locus.x = dx + cx;
        locus.y = dy + cy;
        a = a + m.m_dAngleStep;
        m.m_nLoci = m.m_nLoci + 1;
        if (m.m_bArithmeticRadius)
            r = r + m.m_dRadiusStep;
        else
            r = r * (m.m_dRadiusStep + 1);
    } while (m.m_nLoci < MAX_LOCI);

    ReferenceLimitCircleRadii(m);

    if (m.m_nConnectInterval > m.m_nLoci - 1)
        m.m_nConnectInterval = m.m_nLoci - 1;
}
