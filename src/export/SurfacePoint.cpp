#include "export/SurfacePoint.h"

#include "export/SurfacePlotSettings.h"
#include "model/PatternDensity.h"
#include "model/WhorlanModel.h"

SurfacePoint ComputeSurfacePoint(CWhorlanModel& model, double angle, double radius, bool fillDensityTable)
{
    model.m_dSweepAngleFraction = angle;
    model.m_dSweepRadiusStep = radius;
    model.ComputeLoci();

    SurfacePoint point;
    point.angle = angle;
    point.radius = radius;
    if (model.m_nPlotQuantity != PLOT_SEQUENCE_INTERVAL) {
        if (fillDensityTable)
            SamplePatternDensity(model, model.m_nDensitySamples);
        else
            SamplePatternMaxDensity(model, model.m_nDensitySamples);
        point.densityFound = model.m_dMaxDensity > 0.0;
    }
    point.maxDensity = model.m_dMaxDensity;
    point.maxDensityRadius = model.m_dMaxDensityRadius;
    point.sequenceInterval = model.SequenceInterval();
    return point;
}
