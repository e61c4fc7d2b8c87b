#pragma once

#include "export/SurfaceGrid.h"

#include <filesystem>
#include <functional>
#include <string>

class CPatternEngine;
class CSurfaceWriter;
struct SurfaceSweepSettings;

// Outcome of an export: on failure, one line for the user that names the
// file or the setting at fault.
struct SurfacePlotResult
{
    bool ok = true;
    bool cancelled = false; // stopped by its caller, the file not written
    std::string message;
};

// Called after each grid point has been computed and written, with the loop
// values of that point; the window moves its slider thumbs to them and
// repaints, so that the user watches the sweep.
using SurfacePointCallback = std::function<void(double angle, double radius)>;

// Asked before every grid point: true stops the sweep there. How a window
// cancels its export (the user, or the program asked to quit).
using SurfaceCancelCheck = std::function<bool()>;

// The surface-plot export: sweeps the angle separation over the sweep's
// angle range in `angleIncrements` values (outer loop) and the radius
// separation over its radius range in `radiusIncrements` values (inner
// loop), computing every point on `engine`, and writes one record per point
// to `file` in the sweep's format with its Z quantity.
//
// Settings are checked before anything is touched: increments outside
// MIN_PLOT_INCREMENTS..MAX_PLOT_INCREMENTS, an unknown quantity or a range
// the loops cannot divide fail without opening the file. A file that cannot
// be opened fails with the engine untouched. The file is written as a
// temporary file that replaces `file` only when complete (see COutputFile):
// a write error (a full disk, a closed pipe) or `cancelled` ends the sweep
// at once, and the temporary file is removed: an earlier file of that name
// is left as it was. The process's signals are left to the program. The
// engine's tables are left as the last computed point made them.
SurfacePlotResult CreateSurfacePlot(CPatternEngine& engine, const SurfaceSweepSettings& sweep, int angleIncrements,
                                    int radiusIncrements, const std::filesystem::path& file,
                                    const SurfacePointCallback& onPoint = {}, const SurfaceCancelCheck& cancelled = {});

// The sweep itself, on one engine, into `writer`: header, then every grid
// point in angle-major order (compute, sample, write, `onPoint`). Z is read
// from the engine after each point, so a point that finds no density carries
// the previous point's distance of the maximum. Returns false as soon as a
// write fails or `cancelled` says so.
bool RunSurfaceSweep(CPatternEngine& engine, const SurfaceSweepSettings& sweep, const SurfaceGrid& grid,
                     CSurfaceWriter& writer, const SurfacePointCallback& onPoint = {},
                     const SurfaceCancelCheck& cancelled = {});
