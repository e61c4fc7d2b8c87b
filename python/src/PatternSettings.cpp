#include "PatternSettings.h"

#include "Arguments.h"
#include "model/InputLimits.h"

void CheckPatternSettings(const StillPatternSettings& settings)
{
    CheckFinite("angle", settings.angle);
    CheckFinite("radius", settings.radius);
    // The command line's accepted ranges, in its words.
    if (settings.angle < -MAX_ANGLE_TURNS || settings.angle > MAX_ANGLE_TURNS)
        ThrowArgumentError("angle", "'" + NumberText(settings.angle) + "' is out of range (accepted: -" +
                                        LimitText(MAX_ANGLE_TURNS) + " to " + LimitText(MAX_ANGLE_TURNS) + ")");
    if (settings.arithmetic && settings.radius > MAX_ARITHMETIC_STEP)
        ThrowArgumentError("radius", "'" + NumberText(settings.radius) +
                                         "' is out of range with arithmetic=True (at most " +
                                         LimitText(MAX_ARITHMETIC_STEP) + " pixels)");
    CheckClientSize("size", settings.width, settings.height);
    CheckMember("graph", settings.graph, {"density", "radius", "none"});
}
