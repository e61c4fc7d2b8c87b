#include "export/SurfaceRecordMaker.h"

#include "export/SurfacePlotSettings.h"

CSurfaceRecordMaker::CSurfaceRecordMaker(int plotQuantity, double startingMaxDensityRadius)
    : m_nPlotQuantity(plotQuantity)
    , m_dCarriedRadius(startingMaxDensityRadius)
{
}

SurfaceRecord CSurfaceRecordMaker::Make(const SurfacePoint& point)
{
    if (point.densityFound)
        m_dCarriedRadius = point.maxDensityRadius;

    SurfaceRecord record;
    record.angle = point.angle;
    record.radius = point.radius;
    switch (m_nPlotQuantity) {
    case PLOT_MAX_DENSITY:
        record.value = point.maxDensity;
        break;
    case PLOT_MAX_DENSITY_RADIUS:
        record.value = m_dCarriedRadius;
        break;
    default:
        record.interval = point.sequenceInterval;
        break;
    }
    return record;
}
