/*
 * Picks the bare file name by format, with every index but PLOT_FILE_BINARY getting the text name.
 */
#include "export/SurfacePlotSettings.h"

std::filesystem::path SurfacePlotFileName(int plotFileType)
{
    return plotFileType == PLOT_FILE_BINARY ? "whorlplot.dat" : "whorlplot.txt";
}
