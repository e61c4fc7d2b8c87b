#include "PatternSettings.h"

#include "Arguments.h"

#include "export/NumberText.h"
#include "model/InputLimits.h"

void CheckPatternSettings(const StillPatternSettings& settings)
{
    CheckFinite("angle", settings.angle);
    CheckFinite("radius", settings.radius);
    // The command line's accepted ranges, in its words.
    if (settings.angle < -MAX_ANGLE_TURNS || settings.angle > MAX_ANGLE_TURNS)
        ThrowArgumentError("angle", "'" + ShortestNumberText(settings.angle) + "' is out of range (accepted: -" +
                                        PlainNumberText(MAX_ANGLE_TURNS) + " to " + PlainNumberText(MAX_ANGLE_TURNS) +
                                        ")");
    if (settings.arithmetic && settings.radius > MAX_ARITHMETIC_STEP)
        ThrowArgumentError("radius", "'" + ShortestNumberText(settings.radius) +
                                         "' is out of range with arithmetic=True (at most " +
                                         PlainNumberText(MAX_ARITHMETIC_STEP) + " pixels)");
    CheckClientSize("size", settings.width, settings.height);
    CheckMember("graph", settings.graph, {"density", "radius", "none"});
}
