#pragma once

#include "model/PatternInputs.h"

#include <optional>
#include <string>

class CViewState;

// What makes one still pattern: the two separations and the view it is
// computed for. The command line, the Python module, the still pictures and
// the tests all describe a pattern with this one record.
struct StillPatternSettings
{
    double angle = 0.0; // fraction of a full circle
    double radius = 0.1; // pixels (arithmetic) or growth ratio (geometric)
    bool arithmetic = false;
    int width = 627;
    int height = 479;
    bool sliders = true;
    std::string graph = "density"; // density, radius or none
    bool fractionPanel = false;
    // A pattern in the model's own units instead of a window's: centred on
    // the origin, placement ending after `count` loci or at the distance
    // `extent`, one of the two. Neither: the window above lays it out.
    // Output of such a pattern counts y upwards (see UpwardY).
    std::optional<int> count;
    std::optional<double> extent;

    bool InModelUnits() const { return count.has_value() || extent.has_value(); }
};

// Sets the view's display switches and progression and lays it out for the
// client size; computes nothing.
void ApplyStillView(const StillPatternSettings& settings, CViewState& view);

// The inputs of a pattern in the model's own units: centre (0, 0),
// placement stopping at `stopDistance`.
PatternInputs ModelUnitInputs(double angleFraction, double radiusStep, bool arithmetic, double stopDistance);

// The stop distance at which placement ends with exactly `count` loci
// (1..MAX_LOCI): the last locus' distance, measured as placement measures
// it, less the separation, which is where placement's own test stops it.
// Empty when no finite distance does, as when distances overflow.
std::optional<double> StopDistanceForCount(double angleFraction, double radiusStep, bool arithmetic, int count);

// Why a pattern in model units cannot be computed (one line naming the
// option, `countName`), empty when it can.
std::string ModelUnitProblem(const StillPatternSettings& settings, const std::string& countName);

// The side of the square picture of a pattern in model units: one unit a
// pixel, every circle inside with a pixel to spare, the centre in the
// middle. 0 when the circles reach past any finite picture.
long long ModelUnitPictureSide(const StillPatternSettings& settings);

// Why the picture of a pattern in model units cannot be painted at one unit
// a pixel: a side past MAX_CLIENT_SIDE or more than `maxPixels` pixels. One
// line led by `optionName` (the caller's name for count or extent) that
// names `what` the picture is for; empty when it can be painted.
std::string ModelUnitPictureProblem(const StillPatternSettings& settings, const std::string& optionName,
                                    long long maxPixels, const char* what);

// A locus' y as output shows it: model-unit patterns about the origin with
// y upwards, so that a plot or a point analysis sees the turn the window
// shows; window patterns in view pixels, y downwards, as drawn.
double UpwardY(const StillPatternSettings& settings, double y);

// The pattern's inputs in a view laid out by ApplyStillView: its centre and
// stop distance with the settings' separations.
PatternInputs StillPatternInputs(const CViewState& view, const StillPatternSettings& settings);

// The same for the view the settings describe, or for the pattern in
// model units they describe (which must have no ModelUnitProblem).
PatternInputs StillPatternInputs(const StillPatternSettings& settings);

// The inputs of the view the settings describe with the control panel's
// ranges and both sliders at position 0, as the view derives them: the
// pattern a fresh window shows before the user touches anything. The
// settings' separations are not used.
PatternInputs LowSliderPatternInputs(const StillPatternSettings& settings, double angleLow, double angleHigh,
                                     double radiusLow, double radiusHigh);
