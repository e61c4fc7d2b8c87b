#include "PatternSpec.h"

#include "Arguments.h"
#include "model/InputLimits.h"
#include "model/WhorlanModel.h"

void CheckPatternSpec(const PatternSpec& spec)
{
    CheckFinite("angle", spec.angle);
    CheckFinite("radius", spec.radius);
    // The command line's accepted ranges, in its words.
    if (spec.angle < -MAX_ANGLE_TURNS || spec.angle > MAX_ANGLE_TURNS)
        ThrowArgumentError("angle", "'" + NumberText(spec.angle) + "' is out of range (accepted: -" +
                                        LimitText(MAX_ANGLE_TURNS) + " to " + LimitText(MAX_ANGLE_TURNS) + ")");
    if (spec.arithmetic && spec.radius > MAX_ARITHMETIC_STEP)
        ThrowArgumentError("radius", "'" + NumberText(spec.radius) +
                                         "' is out of range with arithmetic=True (at most " +
                                         LimitText(MAX_ARITHMETIC_STEP) + " pixels)");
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
