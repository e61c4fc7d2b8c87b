#include "render/StillView.h"

#include "render/FractionControl.h"

void StillView::Recompute()
{
    if (settings.InModelUnits()) {
        // The model's own stop distance, about the middle of the picture.
        PatternInputs inputs = StillPatternInputs(settings);
        inputs.centreX = view.PatternCentreX();
        inputs.centreY = view.PatternCentreY();
        pattern.Compute(inputs);
    } else {
        pattern.Compute(StillPatternInputs(view, settings));
    }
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
    StillPatternSettings layout = pattern;
    if (pattern.InModelUnits()) {
        const auto side = static_cast<int>(ModelUnitPictureSide(pattern));
        layout.width = side;
        layout.height = side;
        layout.sliders = false;
        layout.graph = "none";
        layout.fractionPanel = false;
    }
    ApplyStillView(layout, view);
    still->Recompute();

    control.FitToView(ComputeViewLayout(view, layout.width, layout.height), view.m_bPrimeDenominators);
    return still;
}
