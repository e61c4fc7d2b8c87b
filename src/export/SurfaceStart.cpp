/*
 * Builds the state a sweep starts from: its settings, and an engine already computed and sampled
 * once. The same view supplies both the sweep's frame and the inputs of that first pattern, so the
 * two agree on size and progression.
 */
#include "export/SurfaceStart.h"

#include "model/PatternDensity.h"
#include "model/PatternEngine.h"
#include "model/StillPattern.h"

int PlotQuantityNamed(const std::string& name)
{
    if (name == "max-density-radius")
        return PLOT_MAX_DENSITY_RADIUS;
    if (name == "sequence-interval")
        return PLOT_SEQUENCE_INTERVAL;
    return PLOT_MAX_DENSITY;
}

SurfaceStart StartSurfaceSweep(const SurfaceStartSettings& settings)
{
    StillPatternSettings view;
    view.arithmetic = settings.arithmetic;
    view.width = settings.width;
    view.height = settings.height;

    SurfaceStart start;
    start.sweep.frame = StillPatternInputs(view);
    start.sweep.quantity = settings.quantity;
    start.sweep.samples = settings.samples;
    start.sweep.fileType = settings.fileType;
    start.sweep.angleLow = settings.angleLow;
    start.sweep.angleHigh = settings.angleHigh;
    start.sweep.radiusLow = settings.radiusLow;
    start.sweep.radiusHigh = settings.radiusHigh;

    start.engine = std::make_unique<CPatternEngine>();
    start.engine->Compute(
        LowSliderPatternInputs(view, settings.angleLow, settings.angleHigh, settings.radiusLow, settings.radiusHigh));
    // Sampling works on the pattern just computed, so it comes after Compute(). The
    // m_dMaxDensityRadius it leaves is the value a record maker can be started with.
    SamplePatternDensity(*start.engine, settings.samples);
    return start;
}
