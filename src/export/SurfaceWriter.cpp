/*
 * Chooses the writer for a file format, with any index but PLOT_FILE_BINARY giving Gnuplot text.
 */
#include "export/SurfaceWriter.h"

#include "export/BinarySurfaceWriter.h"
#include "export/GnuplotSurfaceWriter.h"
#include "export/SurfacePlotSettings.h"

std::unique_ptr<CSurfaceWriter> MakeSurfaceWriter(int plotFileType, int plotQuantity, CByteSink& sink)
{
    // Must match the test in CSurfaceRecordMaker::Make, which fills interval for this quantity and
    // value for the others.
    const bool integerZ = plotQuantity == PLOT_SEQUENCE_INTERVAL;
    if (plotFileType == PLOT_FILE_BINARY)
        return std::make_unique<CBinarySurfaceWriter>(sink, integerZ);
    return std::make_unique<CGnuplotSurfaceWriter>(sink, integerZ);
}
