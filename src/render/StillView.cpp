#include "render/StillView.h"

#include "render/FractionControl.h"

void StillView::Recompute()
{
    pattern.Compute(StillPatternInputs(view, settings));
    view.KeepConnectionWithin(pattern.m_nLoci);
}

std::unique_ptr<StillView> BuildStillView(const StillPatternSettings& pattern, const StillViewDrawing& drawing,
                                          CFractionControl& control)
{
    auto still = std::make_unique<StillView>();
    still->settings = pattern;
    CViewState& view = still->view;
    view.m_bNumberLoci = drawing.numbers;
    view.m_bConnectLoci = drawing.connect >= 0;
    if (drawing.connect >= 0)
        view.m_nConnectInterval = drawing.connect;
    view.m_bShowBonds = drawing.bonds;
    view.m_nDensitySamples = drawing.samples;
    view.m_nPercentLociGraphed = drawing.percent;
    view.m_bPrimeDenominators = drawing.prime;
    ApplyStillView(pattern, view);
    still->Recompute();

    control.FitToView(ComputeViewLayout(view, pattern.width, pattern.height), view.m_bPrimeDenominators);
    return still;
}
