#pragma once

#include "export/SurfacePoint.h"
#include "export/SurfaceRecord.h"

// Turns grid points into records, in sweep order: the Z value the plot
// quantity asks for, whether the points were computed one after another on
// one model or apart (on several threads, each with its own copy).
//
// On a single model the distance of the maximum density carries over by
// itself: a point where no density sample exceeds 0 leaves the model's
// m_dMaxDensityRadius as the previous point set it, and that is what the
// file gets. Points computed apart lose that link, so it is kept here: such
// a point gets the distance of the last point that found a density, or the
// starting model's value before any did.
class CSurfaceRecordMaker
{
public:
    // `plotQuantity` as in m_nPlotQuantity; `startingMaxDensityRadius` is the
    // m_dMaxDensityRadius of the model the sweep starts from.
    CSurfaceRecordMaker(int plotQuantity, double startingMaxDensityRadius);

    // Call once per point, in sweep order.
    SurfaceRecord Make(const SurfacePoint& point);

private:
    int m_nPlotQuantity;
    double m_dCarriedRadius;
};
