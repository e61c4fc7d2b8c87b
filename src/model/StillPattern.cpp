#include "model/StillPattern.h"

#include "model/WhorlanModel.h"

void ComputeStillPattern(const StillPatternSettings& settings, CWhorlanModel& model)
{
    model.m_bShowSliders = settings.sliders;
    model.m_bShowDensityGraph = settings.graph == "density";
    model.m_bShowRadiusGraph = settings.graph == "radius";
    model.m_bShowFractionControl = settings.fractionPanel;
    model.m_bArithmeticRadius = settings.arithmetic;

    const ViewLayout layout = model.ApplyLayout(settings.width, settings.height);
    model.m_nSliderRange = layout.sliderRange;

    model.m_bSweepOverride = true;
    model.m_dSweepAngleFraction = settings.angle;
    model.m_dSweepRadiusStep = settings.radius;
    model.ComputeLoci();
}
