/*
 * Computes one grid point on the caller's engine and copies its figures out, so they outlast the
 * engine's next point.
 */
#include "export/SurfacePoint.h"

#include "export/SurfaceSweepSettings.h"
#include "model/PatternDensity.h"
#include "model/PatternEngine.h"

SurfacePoint ComputeSurfacePoint(CPatternEngine& engine, const SurfaceSweepSettings& sweep, double angle, double radius,
                                 bool fillDensityTable)
{
    engine.Compute(InputsInFrame(sweep.frame, angle, radius));

    SurfacePoint point;
    point.angle = angle;
    point.radius = radius;
    // For the sequence interval nothing is sampled: densityFound stays false, and the two density
    // figures are merely what the engine holds.
    if (sweep.quantity != PLOT_SEQUENCE_INTERVAL) {
        if (fillDensityTable)
            SamplePatternDensity(engine, sweep.samples);
        else
            SamplePatternMaxDensity(engine, sweep.samples);
        point.densityFound = engine.m_dMaxDensity > 0.0;
    }
    point.maxDensity = engine.m_dMaxDensity;
    point.maxDensityRadius = engine.m_dMaxDensityRadius;
    point.sequenceInterval = engine.SequenceInterval();
    return point;
}
