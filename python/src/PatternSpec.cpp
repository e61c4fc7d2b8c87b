#include "PatternSpec.h"

#include "Arguments.h"
#include "model/WhorlanModel.h"

void CheckPatternSpec(const PatternSpec& spec)
{
    CheckFinite("angle", spec.angle);
    CheckFinite("radius", spec.radius);
    CheckClientSize("size", spec.width, spec.height);
    CheckMember("graph", spec.graph, {"density", "radius", "none"});
}

void ComputePattern(const PatternSpec& spec, CWhorlanModel& model)
{
    model.m_bShowSliders = spec.sliders;
    model.m_bShowDensityGraph = spec.graph == "density";
    model.m_bShowRadiusGraph = spec.graph == "radius";
    model.m_bShowFractionControl = spec.fractionPanel;
    model.m_bArithmeticRadius = spec.arithmetic;

    const ViewLayout layout = model.ApplyLayout(spec.width, spec.height);
    model.m_nSliderRange = layout.sliderRange;

    model.m_bSweepOverride = true;
    model.m_dSweepAngleFraction = spec.angle;
    model.m_dSweepRadiusStep = spec.radius;
    model.ComputeLoci();
}
