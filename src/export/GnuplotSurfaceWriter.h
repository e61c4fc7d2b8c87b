#pragma once

#include "export/SurfaceWriter.h"

// The Gnuplot text file: one line "angle  radius  Z" per grid point, the
// reals with six digits after the point (as "%lf" prints them in the C
// locale) and an integer Z as a plain decimal; an empty line after each
// angle's block, the last one included, so that Gnuplot reads the blocks as
// the scan lines of a grid. No header.
//
// The numbers are formatted without the C library's locale: a program that
// adopts the user's locale would otherwise write decimal commas, which
// Gnuplot cannot read.
class CGnuplotSurfaceWriter final : public CSurfaceWriter
{
public:
    CGnuplotSurfaceWriter(CByteSink& sink, bool integerZ);

    bool Begin(int angleCount, int radiusCount) override;
    bool WriteRecord(const SurfaceRecord& record) override;

private:
    CByteSink& m_sink;
    bool m_bIntegerZ;
    int m_nRadiusCount = 0;
    int m_nInBlock = 0;
};
