/*
 * Runs a surface-plot export on one engine, from checking the settings to putting the finished
 * file in place. The checks come first, then the file is opened, and the sweep passes each
 * computed point through the record maker to the writer, which writes into the output file. A
 * sweep that stops early discards that file, and one that finishes still has to commit it.
 * Failures come back as a result with a message, not as exceptions thrown here.
 */
#include "export/SurfacePlot.h"

#include "export/MessageText.h"
#include "export/NumberText.h"
#include "export/OutputFile.h"
#include "export/SurfacePlotSettings.h"
#include "export/SurfacePoint.h"
#include "export/SurfaceRecordMaker.h"
#include "export/SurfaceSweepSettings.h"
#include "export/SurfaceWriter.h"
#include "model/PatternEngine.h"

namespace {

std::string CheckIncrements(const char* axis, int increments)
{
    if (increments >= MIN_PLOT_INCREMENTS && increments <= MAX_PLOT_INCREMENTS)
        return {};
    return std::string("The number of ") + axis + " increments must be between " + std::to_string(MIN_PLOT_INCREMENTS) +
           " and " + std::to_string(MAX_PLOT_INCREMENTS) + ", not " + std::to_string(increments) + ".";
}

// The loop values of one axis, or a message saying why the range cannot be
// swept in that many steps.
std::string MakeAxis(const char* axis, double low, double high, int increments, std::vector<double>& values)
{
    // For 0 to 1 in 5 increments the step is 0.25 and the values are 0, 0.25, 0.5, 0.75 and 1; a
    // range of 1 to 1 gives no values and so ends in the message.
    values = SweepAxisValues(low, high, increments);
    if (!values.empty())
        return {};
    return std::string("The ") + axis + " range " + ShortestNumberText(low) + " to " + ShortestNumberText(high) +
           " cannot be swept in " + std::to_string(increments) + " increments.";
}

SurfacePlotResult Failure(std::string message)
{
    SurfacePlotResult result;
    result.ok = false;
    result.message = std::move(message);
    return result;
}

} // namespace

bool RunSurfaceSweep(CPatternEngine& engine, const SurfaceSweepSettings& sweep, const SurfaceGrid& grid,
                     CSurfaceWriter& writer, const SurfacePointCallback& onPoint, const SurfaceCancelCheck& cancelled)
{
    if (!writer.Begin(static_cast<int>(grid.angles.size()), static_cast<int>(grid.radii.size())))
        return false;

    // One engine carries the distance of the maximum density from point to
    // point by itself; the maker carries the same value.
    CSurfaceRecordMaker maker(sweep.quantity, engine.m_dMaxDensityRadius);
    for (const double angle : grid.angles) {
        for (const double radius : grid.radii) {
            // Both callbacks may be empty, and calling an empty std::function throws, so each is
            // tested first.
            if (cancelled && cancelled())
                return false;
            // The density table is filled here by default, unless Z is the sequence interval, so
            // onPoint finds the engine holding the point just written.
            if (!writer.WriteRecord(maker.Make(ComputeSurfacePoint(engine, sweep, angle, radius))))
                return false;
            if (onPoint)
                onPoint(angle, radius);
        }
    }
    return true;
}

SurfacePlotResult CreateSurfacePlot(CPatternEngine& engine, const SurfaceSweepSettings& sweep, int angleIncrements,
                                    int radiusIncrements, const std::filesystem::path& file,
                                    const SurfacePointCallback& onPoint, const SurfaceCancelCheck& cancelled)
{
    // Both texts are built before either is looked at; when both counts are wrong, the angle's is
    // the one reported.
    for (const std::string& problem :
         {CheckIncrements("angle", angleIncrements), CheckIncrements("radius", radiusIncrements)}) {
        if (!problem.empty())
            return Failure(problem);
    }
    const int quantity = sweep.quantity;
    // The record maker would not notice an unknown quantity: it would write the distance of the
    // maximum density for it, so the value has to be stopped here.
    if (quantity != PLOT_MAX_DENSITY && quantity != PLOT_MAX_DENSITY_RADIUS && quantity != PLOT_SEQUENCE_INTERVAL)
        return Failure("Unknown surface plot quantity " + std::to_string(quantity) + ".");

    SurfaceGrid grid;
    if (std::string problem = MakeAxis("angle", sweep.angleLow, sweep.angleHigh, angleIncrements, grid.angles);
        !problem.empty())
        return Failure(problem);
    if (std::string problem = MakeAxis("radius", sweep.radiusLow, sweep.radiusHigh, radiusIncrements, grid.radii);
        !problem.empty())
        return Failure(problem);

    COutputFile out(file);
    if (!out.Open())
        return Failure(out.ErrorMessage());

    // The writer is given the file by reference, so the file is declared first and outlives it.
    const auto writer = MakeSurfaceWriter(sweep.fileType, quantity, out);
    if (!RunSurfaceSweep(engine, sweep, grid, *writer, onPoint, cancelled)) {
        // Cancelled, the sweep leaves the earlier file as it was and no
        // temporary file behind, as a failed write does.
        const bool writeFailed = out.Failed();
        out.Discard();
        // A false sweep means either a refused write or a cancel; the file's failed state, read
        // before Discard(), tells which.
        if (writeFailed)
            return Failure(out.ErrorMessage());
        SurfacePlotResult result =
            Failure("The surface plot was cancelled; " + DoubleQuoted(file.string()) + " was not written.");
        result.cancelled = true;
        return result;
    }
    // A completed sweep is not yet a success, since the last buffered bytes, the sync or the
    // rename can still fail.
    if (!out.Commit())
        return Failure(out.ErrorMessage());
    return {};
}
