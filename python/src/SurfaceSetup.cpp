#include "SurfaceSetup.h"

#include "Arguments.h"
#include "SweepArguments.h"

#include "export/SurfacePlotSettings.h"
#include "model/InputLimits.h"
#include "model/PatternEngine.h"

SurfaceSetup SetUpSurface(std::pair<double, double> angleRange, std::pair<double, double> radiusRange,
                          long long angleIncrements, long long radiusIncrements, const std::string& quantity,
                          bool arithmetic, long long samples, std::pair<long long, long long> size,
                          std::optional<long long> jobs)
{
    CheckRangeBounds("angle_range", angleRange, ANGLE_RANGE_LIMITS);
    CheckRangeBounds("radius_range", radiusRange, RADIUS_RANGE_LIMITS);
    CheckRange("angle_increments", angleIncrements, MIN_PLOT_INCREMENTS, MAX_PLOT_INCREMENTS);
    CheckRange("radius_increments", radiusIncrements, MIN_PLOT_INCREMENTS, MAX_PLOT_INCREMENTS);
    CheckMember("quantity", quantity, {"max-density", "max-density-radius", "sequence-interval"});
    CheckRange("samples", samples, MIN_DENSITY_SAMPLE_COUNT, MAX_DENSITY_SAMPLES);
    CheckClientSize("size", size.first, size.second);
    if (jobs)
        CheckRange("jobs", *jobs, MIN_SWEEP_JOBS, MAX_SWEEP_JOBS);

    SurfaceSetup setup;
    setup.grid.angles = AxisValues("angle_range", angleRange, angleIncrements);
    setup.grid.radii = AxisValues("radius_range", radiusRange, radiusIncrements);
    SurfaceStartSettings settings;
    settings.angleLow = angleRange.first;
    settings.angleHigh = angleRange.second;
    settings.radiusLow = radiusRange.first;
    settings.radiusHigh = radiusRange.second;
    settings.arithmetic = arithmetic;
    settings.samples = static_cast<int>(samples);
    settings.quantity = PlotQuantityNamed(quantity);
    settings.width = static_cast<int>(size.first);
    settings.height = static_cast<int>(size.second);
    setup.start = StartSurfaceSweep(settings);
    return setup;
}
