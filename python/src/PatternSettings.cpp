/*
 * Refuses out-of-range or contradictory pattern settings by throwing with a message meant for the
 * user. CheckPatternSettings tests the separations, the view size and the graph name, then hands
 * over to CheckModelUnits for count, extent and their conflicts with window settings. The first
 * failed check ends the run, so one error is reported at a time.
 */
#include "PatternSettings.h"

#include "Arguments.h"

#include "export/NumberText.h"
#include "model/InputLimits.h"
#include "model/PatternEngine.h"

#include <stdexcept>
#include <string>

void CheckPatternSettings(const StillPatternSettings& settings)
{
    // Finiteness comes first because NaN compares false with both bounds, so the range tests below
    // would let it through.
    CheckFinite("angle", settings.angle);
    CheckFinite("radius", settings.radius);
    // The command line's accepted ranges, in its words.
    if (settings.angle < -MAX_ANGLE_TURNS || settings.angle > MAX_ANGLE_TURNS)
        ThrowArgumentError("angle", "'" + ShortestNumberText(settings.angle) + "' is out of range (accepted: -" +
                                        PlainNumberText(MAX_ANGLE_TURNS) + " to " + PlainNumberText(MAX_ANGLE_TURNS) +
                                        ")");
    // The radius is a step in pixels only with arithmetic on, so this limit is not applied to a
    // geometric one.
    if (settings.arithmetic && settings.radius > MAX_ARITHMETIC_STEP)
        ThrowArgumentError("radius", "'" + ShortestNumberText(settings.radius) +
                                         "' is out of range with arithmetic=True (at most " +
                                         PlainNumberText(MAX_ARITHMETIC_STEP) + " pixels)");
    CheckClientSize("size", settings.width, settings.height);
    CheckMember("graph", settings.graph, {"density", "radius", "none"});
    CheckModelUnits(settings);
}

void CheckModelUnits(const StillPatternSettings& settings)
{
    if (settings.count)
        CheckRange("count", *settings.count, 1, MAX_LOCI);
    if (settings.extent) {
        CheckFinite("extent", *settings.extent);
        if (*settings.extent < 0.0 || *settings.extent > MAX_MODEL_EXTENT)
            ThrowArgumentError("extent", "'" + ShortestNumberText(*settings.extent) +
                                             "' is out of range (accepted: 0 to " + PlainNumberText(MAX_MODEL_EXTENT) +
                                             ")");
    }
    // Each value has passed its own range check by now, so a bad count is reported before its
    // conflict with extent.
    if (settings.count && settings.extent)
        throw std::invalid_argument(
            "count and extent cannot be used together: a pattern in model units ends after "
            "a number of loci or at a distance, not both");
    if (!settings.InModelUnits())
        return;
    // The window's keywords keep their defaults; one set otherwise asks for
    // a window this pattern has not.
    const StillPatternSettings window;
    // Holds the first changed keyword in the order size, sliders, graph, fraction_panel; with both
    // size and graph changed, the message names size.
    const char* given = nullptr;
    if (settings.width != window.width || settings.height != window.height)
        given = "size";
    else if (settings.sliders != window.sliders)
        given = "sliders";
    else if (settings.graph != window.graph)
        given = "graph";
    else if (settings.fractionPanel != window.fractionPanel)
        given = "fraction_panel";
    // Both being set was refused above, so the one present is the one to name.
    const char* name = settings.count ? "count" : "extent";
    if (given)
        throw std::invalid_argument(std::string(name) + " cannot be used with " + given +
                                    ": a pattern in model units has no window");
    // An empty string means there is no problem.
    if (std::string problem = ModelUnitProblem(settings, "count"); !problem.empty())
        throw std::invalid_argument(problem);
}
