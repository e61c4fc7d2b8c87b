#include "export/SurfacePoint.h"

#include "export/SurfacePlotSettings.h"
#include "model/WhorlanModel.h"

SurfacePoint ComputeSurfacePoint(CWhorlanModel& model, double angle, double radius)
{
    model.m_dSweepAngleFraction = angle;
    model.m_dSweepRadiusStep = radius;
    model.ComputeLoci();

    SurfacePoint point;
    point.angle = angle;
    point.radius = radius;
    if (model.m_nPlotQuantity != PLOT_SEQUENCE_INTERVAL) {
        model.SampleDensity(model.m_loci[0].distance, model.m_loci[model.m_nLoci - 1].distance,
                            model.m_nDensitySamples);
        point.densityFound = model.m_dMaxDensity > 0.0;
    }
    point.maxDensity = model.m_dMaxDensity;
    point.maxDensityRadius = model.m_dMaxDensityRadius;
    point.sequenceInterval = model.SequenceInterval();
    return point;
}
