#include "model/StillPattern.h"

#include "model/ViewState.h"

#include <memory>

void ApplyStillView(const StillPatternSettings& settings, CViewState& view)
{
    view.m_bShowSliders = settings.sliders;
    view.m_bShowDensityGraph = settings.graph == "density";
    view.m_bShowRadiusGraph = settings.graph == "radius";
    view.m_bShowFractionControl = settings.fractionPanel;
    view.m_bArithmeticRadius = settings.arithmetic;

    const ViewLayout layout = view.ApplyLayout(settings.width, settings.height);
    view.m_nSliderRange = layout.sliderRange;
}

PatternInputs StillPatternInputs(const CViewState& view, const StillPatternSettings& settings)
{
    return view.SweepPatternInputs(settings.angle, settings.radius);
}

PatternInputs StillPatternInputs(const StillPatternSettings& settings)
{
    const auto view = std::make_unique<CViewState>();
    ApplyStillView(settings, *view);
    return StillPatternInputs(*view, settings);
}

PatternInputs LowSliderPatternInputs(const StillPatternSettings& settings, double angleLow, double angleHigh,
                                     double radiusLow, double radiusHigh)
{
    const auto view = std::make_unique<CViewState>();
    view->m_dAngleLow = angleLow;
    view->m_dAngleHigh = angleHigh;
    view->m_dRadiusLow = radiusLow;
    view->m_dRadiusHigh = radiusHigh;
    ApplyStillView(settings, *view);
    return view->SliderPatternInputs();
}
