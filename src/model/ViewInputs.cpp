#include "model/ViewState.h"

#include <algorithm>
#include <cmath>

namespace {

// Fraction of the way along a slider of `range` steps at 0-based `position`.
// A range of 1 has no second step to divide by; the slider then stands at its
// low end rather than feeding a NaN into the pattern.
double SliderFraction(int position, int range)
{
    const double divisor = static_cast<double>(range - 1);
    if (divisor == 0.0)
        return 0.0;
    return static_cast<double>(position) / divisor;
}

} // namespace

double CViewState::PatternCentreY() const
{
    // The middle of the band between the slider strip and the graph strip;
    // while printing, the middle of the printed square.
    int height = m_rcClient.bottom - m_rcClient.top;
    if (m_bPrinting)
        return height * 0.5;
    int offset = 0;
    if (m_bShowSliders) {
        height -= m_nSliderStripHeight;
        offset = m_nSliderStripHeight;
    }
    if (m_bShowRadiusGraph || m_bShowDensityGraph)
        height -= GraphStripHeight();
    return height * 0.5 + offset;
}

double CViewState::PatternCentreX() const
{
    if (m_bShowFractionControl)
        return (m_rcFractionPanel.left - m_rcClient.left) * 0.5;
    return (m_rcClient.right - m_rcClient.left) * 0.5;
}

int CViewState::PositionRange(int takenOn) const
{
    return takenOn != 0 ? takenOn : m_nSliderRange;
}

int CViewState::StopDistance() const
{
    // Half the larger side of the pattern area as last laid out, whole pixels.
    return static_cast<int>(std::max(m_nPatternHeight, m_nPatternWidth) * 0.5);
}

PatternInputs CViewState::PatternFrame() const
{
    PatternInputs inputs;
    inputs.centreX = PatternCentreX();
    inputs.centreY = PatternCentreY();
    inputs.stopDistance = StopDistance();
    inputs.arithmetic = m_bArithmeticRadius;
    return inputs;
}

PatternInputs InputsInFrame(const PatternInputs& frame, double angleFraction, double radiusStep)
{
    PatternInputs inputs = frame;
    inputs.angleStep = AngleStepOfFraction(angleFraction);
    inputs.radiusStep = radiusStep;
    return inputs;
}

PatternInputs CViewState::SweepPatternInputs(double angleFraction, double radiusStep) const
{
    return InputsInFrame(PatternFrame(), angleFraction, radiusStep);
}

void CViewState::KeepConnectionWithin(int lociCount)
{
    if (m_nConnectInterval > lociCount - 1)
        m_nConnectInterval = lociCount - 1;
}

PatternInputs CViewState::SliderPatternInputs()
{
    PatternInputs inputs = PatternFrame();
    if (m_bFractionSelected) {
        if (m_dSelectedFraction == -1.0)
            m_dSelectedFraction = 0.61805;
        inputs.angleStep = m_dTwoPi * m_dSelectedFraction;
    } else {
        const double t = SliderFraction(m_nAngleSliderPos, PositionRange(m_nAngleSliderPosRange));
        inputs.angleStep = (m_dAngleLow + t * (m_dAngleHigh - m_dAngleLow)) * m_dTwoPi;
    }
    const double u = SliderFraction(m_nRadiusSliderPos, PositionRange(m_nRadiusSliderPosRange));
    inputs.radiusStep = m_dRadiusLow + u * (m_dRadiusHigh - m_dRadiusLow);
    return inputs;
}
