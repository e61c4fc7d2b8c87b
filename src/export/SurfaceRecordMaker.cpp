#include "export/SurfaceRecordMaker.h"

#include "export/SurfacePlotSettings.h"

CSurfaceRecordMaker::CSurfaceRecordMaker(int plotQuantity, double startingMaxDensityRadius)
    : m_nPlotQuantity(plotQuantity), m_dCarriedRadius(startingMaxDensityRadius)
{}

SurfaceRecord CSurfaceRecordMaker::Make(const SurfacePoint& point)
{
    if (point.densityFound)
        m_dCarriedRadius = point.maxDensityRadius;

    SurfaceRecord record;
    record.angle = point.angle;
    record.radius = point.radius;
    // As the writers tell the Z values apart: only the sequence interval is
    // a whole number.
    if (m_nPlotQuantity == PLOT_SEQUENCE_INTERVAL)
        record.interval = point.sequenceInterval;
    else
        record.value = m_nPlotQuantity == PLOT_MAX_DENSITY ? point.maxDensity : m_dCarriedRadius;
    return record;
}
