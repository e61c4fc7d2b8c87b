#pragma once

#include "export/SurfaceRecord.h"

#include <memory>

class CByteSink;

// Puts the records of one surface plot into a byte sink in one of the two
// file formats. The records come angle-major: all radius values of the first
// angle, then all of the second, and so on.
class CSurfaceWriter
{
public:
    virtual ~CSurfaceWriter() = default;

    // Starts a plot of `angleCount` blocks of `radiusCount` records each.
    // Every call returns false as soon as the sink refuses a byte.
    virtual bool Begin(int angleCount, int radiusCount) = 0;
    virtual bool WriteRecord(const SurfaceRecord& record) = 0;
};

// The writer for the dialog's file type (binary for PLOT_FILE_BINARY, Gnuplot
// text for any other index) and Z quantity (an integer Z for
// PLOT_SEQUENCE_INTERVAL, a double otherwise).
std::unique_ptr<CSurfaceWriter> MakeSurfaceWriter(int plotFileType, int plotQuantity, CByteSink& sink);
