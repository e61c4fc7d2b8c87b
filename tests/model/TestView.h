#pragma once

#include "model/PatternEngine.h"
#include "model/StoredTwoPi.h"
#include "model/ViewState.h"

// A view's state and the engine it feeds, paired as the window pairs them,
// for tests that set sliders, layout or print state and look at the pattern
// that comes of it.
struct CTestView : CViewState, CPatternEngine
{
    // The window's computation: the inputs its sliders (or the selected
    // fraction) give, or those of the sweep point while one is set; the
    // connection interval cut to the pattern.
    void ComputeLoci()
    {
        Compute(m_bSweepPoint ? SweepPatternInputs(m_dPointAngle, m_dPointRadius) : SliderPatternInputs());
        KeepConnectionWithin(m_nLoci);
    }

    // A sweep point's separations, which replace the sliders' while set.
    bool m_bSweepPoint = false;
    double m_dPointAngle = 0.0; // fraction of a full circle
    double m_dPointRadius = 0.0;
};
