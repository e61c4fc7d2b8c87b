/*
 * Checks a pattern's separations, client size and graph name against the accepted ranges, throwing
 * at the first value that fails; count and extent, which the aliased settings type also holds, are
 * not looked at here.
 */
#include "PatternSpec.h"

#include "Arguments.h"
#include "model/InputLimits.h"

void CheckPatternSpec(const PatternSpec& spec)
{
    // Must precede the range tests, since NaN would pass both comparisons.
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
