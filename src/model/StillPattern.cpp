#include "model/StillPattern.h"

#include "model/InputLimits.h"
#include "model/PatternEngine.h"
#include "model/ViewState.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

PatternInputs ModelUnitInputs(double angleFraction, double radiusStep, bool arithmetic, double stopDistance)
{
    PatternInputs frame;
    frame.arithmetic = arithmetic;
    frame.stopDistance = stopDistance;
    return InputsInFrame(frame, angleFraction, radiusStep);
}

std::optional<double> StopDistanceForCount(double angleFraction, double radiusStep, bool arithmetic, int count)
{
    if (count < 1 || count > MAX_LOCI)
        return std::nullopt;
    auto engine = std::make_unique<CPatternEngine>();
    // Unbounded placement stops only at MAX_LOCI or at a distance that
    // overflowed; a pattern that never reaches `count` loci has none to give.
    engine->Compute(ModelUnitInputs(angleFraction, radiusStep, arithmetic, std::numeric_limits<double>::infinity()));
    if (engine->m_nLoci < count)
        return std::nullopt;
    // The centre is the origin, so a locus' coordinates are the offsets
    // placement measures from, and the expression is placement's own.
    const Locus& last = engine->m_loci[count - 1];
    const double stop = std::sqrt(last.y * last.y + last.x * last.x) - engine->m_dRadiusStep;
    if (!std::isfinite(stop))
        return std::nullopt;
    // Distances that fail to grow (rounding at the far end of the range)
    // would let an earlier locus stop placement first: only a distance that
    // really ends at `count` is given.
    engine->Compute(ModelUnitInputs(angleFraction, radiusStep, arithmetic, stop));
    if (engine->m_nLoci != count)
        return std::nullopt;
    return stop;
}

std::string ModelUnitProblem(const StillPatternSettings& settings, const std::string& countName)
{
    if (settings.count && !StopDistanceForCount(settings.angle, settings.radius, settings.arithmetic, *settings.count))
        return countName + ": " + std::to_string(*settings.count) +
               " loci cannot be placed with these separations: the distances overflow before the last of them";
    return {};
}

long long ModelUnitPictureSide(const StillPatternSettings& settings)
{
    auto engine = std::make_unique<CPatternEngine>();
    engine->Compute(StillPatternInputs(settings));
    double reach = 0.0;
    for (int i = 0; i < engine->m_nLoci; ++i)
        reach = std::max(reach, engine->m_loci[i].distance + std::max(engine->m_loci[i].radius, 0.0));
    // Past this the side is no size any picture could have, and the cast
    // below would not hold it.
    constexpr double FAR = 1e15;
    if (!(reach < FAR))
        return 0;
    return 2 * (static_cast<long long>(std::ceil(reach)) + 1);
}

std::string ModelUnitPictureProblem(const StillPatternSettings& settings, const std::string& optionName,
                                    long long maxPixels, const char* what)
{
    const long long side = ModelUnitPictureSide(settings);
    if (side > 0 && side <= MAX_CLIENT_SIDE && side * side <= maxPixels)
        return {};
    return optionName + ": the circles of this pattern reach too far for " + what + " of one unit a pixel (" +
           (side > 0 ? std::to_string(side) + "x" + std::to_string(side) : std::string("no finite size")) +
           "; at most " + std::to_string(MAX_CLIENT_SIDE) + " pixels a side and " + std::to_string(maxPixels) +
           " pixels)";
}

double UpwardY(const StillPatternSettings& settings, double y)
{
    // From zero rather than negated, so that a locus on the axis reads 0,
    // not -0.
    return settings.InModelUnits() ? 0.0 - y : y;
}

PatternInputs StillPatternInputs(const StillPatternSettings& settings)
{
    if (settings.InModelUnits()) {
        const double stop =
            settings.count ? StopDistanceForCount(settings.angle, settings.radius, settings.arithmetic, *settings.count)
                                 .value_or(std::numeric_limits<double>::quiet_NaN())
                           : *settings.extent;
        return ModelUnitInputs(settings.angle, settings.radius, settings.arithmetic, stop);
    }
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
