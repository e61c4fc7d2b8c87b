// Slider animation of the view: play buttons, timer ticks, animated repaints.

#include "ui/WhorlanView.h"

#include <QSlider>
#include <QTimerEvent>

int CWhorlanView::s_nCalibrationCount = 0;
long long CWhorlanView::s_nCalibrationStartMs = 0;

namespace {

// The platform's timers tick at most every 10 ms; a shorter period (0 before
// the step has been measured) is raised to that.
constexpr int MIN_TIMER_PERIOD_MS = 10;

long long TripLimitMs(int tripSeconds)
{
    return static_cast<long long>(tripSeconds) * 1000;
}

// The place within a trip that a stored slider position stands for.
long long ElapsedForPosition(int position, int sliderRange, int tripSeconds)
{
    return static_cast<long long>(static_cast<double>(position) / (sliderRange - 1) *
                                  (static_cast<double>(tripSeconds) * 1000));
}

} // namespace

int CWhorlanView::RestartTimer(int running, int periodMs)
{
    if (running != 0)
        killTimer(running);
    return startTimer(std::max(periodMs, MIN_TIMER_PERIOD_MS));
}

void CWhorlanView::OnAngleForward()
{
    m_bAngleAnimating = true;
    m_bAngleForward = true;
    m_nAngleElapsedMs = ElapsedForPosition(m_nAngleSliderPos, m_nSliderRange, m_nAngleTripSeconds);
    m_nAngleTimer = RestartTimer(m_nAngleTimer, m_nTimerPeriodMs);
    m_bFractionSelected = false;
}

void CWhorlanView::OnAngleBackward()
{
    m_bAngleAnimating = true;
    m_bAngleForward = false;
    m_nAngleElapsedMs = ElapsedForPosition(m_nAngleSliderPos, m_nSliderRange, m_nAngleTripSeconds);
    m_nAngleTimer = RestartTimer(m_nAngleTimer, m_nTimerPeriodMs);
    m_bFractionSelected = false;
}

void CWhorlanView::OnRadiusForward()
{
    m_bRadiusAnimating = true;
    m_bRadiusForward = true;
    m_nRadiusElapsedMs = ElapsedForPosition(m_nRadiusSliderPos, m_nSliderRange, m_nRadiusTripSeconds);
    m_nRadiusTimer = RestartTimer(m_nRadiusTimer, m_nTimerPeriodMs);
}

void CWhorlanView::OnRadiusBackward()
{
    m_bRadiusAnimating = true;
    m_bRadiusForward = false;
    m_nRadiusElapsedMs = ElapsedForPosition(m_nRadiusSliderPos, m_nSliderRange, m_nRadiusTripSeconds);
    m_nRadiusTimer = RestartTimer(m_nRadiusTimer, m_nTimerPeriodMs);
}

void CWhorlanView::OnAngleStop()
{
    if (m_nAngleTimer != 0)
        killTimer(m_nAngleTimer);
    m_nAngleTimer = 0;
    m_bAngleAnimating = false;
    m_bFractionSelected = false;
}

void CWhorlanView::OnRadiusStop()
{
    if (m_nRadiusTimer != 0)
        killTimer(m_nRadiusTimer);
    m_nRadiusTimer = 0;
    m_bRadiusAnimating = false;
}

void CWhorlanView::timerEvent(QTimerEvent* event)
{
    OnTimer(event->timerId());
}

void CWhorlanView::OnTimer(int nIDEvent)
{
    // The turn is tested after the step and the elapsed time is not clipped:
    // the tick that passes an end stays beyond it by up to one step.
    if (nIDEvent != 0 && nIDEvent == m_nRadiusTimer) {
        const long long limit = TripLimitMs(m_nRadiusTripSeconds);
        m_nRadiusElapsedMs += m_bRadiusForward ? m_nTimerPeriodMs : -m_nTimerPeriodMs;
        if (m_nRadiusElapsedMs > limit)
            m_bRadiusForward = false;
        else if (m_nRadiusElapsedMs < 1)
            m_bRadiusForward = true;
    } else if (nIDEvent != 0 && nIDEvent == m_nAngleTimer) {
        const long long limit = TripLimitMs(m_nAngleTripSeconds);
        m_nAngleElapsedMs += m_bAngleForward ? m_nTimerPeriodMs : -m_nTimerPeriodMs;
        if (m_nAngleElapsedMs > limit)
            m_bAngleForward = false;
        else if (m_nAngleElapsedMs < 0)
            m_bAngleForward = true;
    }
    if (!m_bDialogOpen)
        update();
}

void CWhorlanView::SetAnimatedSliderPositions()
{
    if (m_bRadiusAnimating) {
        const int p = static_cast<int>(static_cast<double>(m_nRadiusElapsedMs) /
                                       static_cast<double>(TripLimitMs(m_nRadiusTripSeconds)) * m_nSliderRange);
        SetThumb(m_sliderRadius, p);
        m_nRadiusSliderPos = p;
    }
    if (m_bAngleAnimating) {
        const int p = static_cast<int>(static_cast<double>(m_nAngleElapsedMs) /
                                       static_cast<double>(TripLimitMs(m_nAngleTripSeconds)) * m_nSliderRange);
        SetThumb(m_sliderAngle, p);
        m_nAngleSliderPos = p;
    }
}

void CWhorlanView::AnimateBeforePaint()
{
    if (!(m_bRadiusAnimating || (m_bAngleAnimating && !m_bPrinting)))
        return;
    if (m_nTimerPeriodMs != 0) {
        SetAnimatedSliderPositions();
        ComputeLoci();
        return;
    }
    // The step is a tenth of what the first three animated repaints took.
    const long long now = m_pClock->NowMs();
    if (s_nCalibrationCount == 0)
        s_nCalibrationStartMs = now;
    if (s_nCalibrationCount == 3) {
        m_nTimerPeriodMs = static_cast<int>(static_cast<double>(now - s_nCalibrationStartMs) * 0.001 * 100);
    } else {
        s_nCalibrationCount = s_nCalibrationCount + 1;
        update();
    }
}
