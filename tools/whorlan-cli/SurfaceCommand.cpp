#include "SurfaceCommand.h"

#include "CommandStatus.h"
#include "NumberOptions.h"
#include "OutputOption.h"
#include "PatternOptions.h"
#include "ProgressBar.h"
#include "SweepOptions.h"

#include "export/MessageText.h"
#include "export/OutputFile.h"
#include "export/ParallelSurfaceSweep.h"
#include "export/SurfacePlotSettings.h"
#include "export/SurfaceRecordMaker.h"
#include "export/SurfaceStart.h"
#include "export/SurfaceWriter.h"
#include "export/SweepRules.h"
#include "model/InputLimits.h"
#include "model/PatternEngine.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <new>

namespace {

// The sweep's start for the options, with the output format in place for
// the writer.
SurfaceStart StartingSweep(const SurfaceOptions& options)
{
    SurfaceStartSettings settings;
    settings.angleLow = options.grid.angleLow;
    settings.angleHigh = options.grid.angleHigh;
    settings.radiusLow = options.grid.radiusLow;
    settings.radiusHigh = options.grid.radiusHigh;
    settings.arithmetic = options.arithmetic;
    settings.samples = options.samples;
    settings.quantity = PlotQuantityNamed(options.quantity);
    settings.fileType = options.format == "gnuplot" ? PLOT_FILE_GNUPLOT : PLOT_FILE_BINARY;
    settings.width = options.width;
    settings.height = options.height;
    return StartSurfaceSweep(settings);
}

} // namespace

void AddSurfaceOptions(CLI::App& command, SurfaceOptions& options)
{
    AddRangeOption(command, "--angle-range", "Angle slider range, fractions of a full circle", ANGLE_RANGE_LIMITS,
                   options.grid.angleLow, options.grid.angleHigh, false);
    AddRangeOption(command, "--radius-range", "Radius slider range, pixels or ratios", RADIUS_RANGE_LIMITS,
                   options.grid.radiusLow, options.grid.radiusHigh, false);
    command.add_flag("--arithmetic", options.arithmetic, "Arithmetic radius progression (default geometric)");
    AddIntegerOption(command, "--angle-increments", options.grid.angleIncrements, "Number of angle values (X axis)",
                     MIN_PLOT_INCREMENTS, MAX_PLOT_INCREMENTS);
    AddIntegerOption(command, "--radius-increments", options.grid.radiusIncrements, "Number of radius values (Y axis)",
                     MIN_PLOT_INCREMENTS, MAX_PLOT_INCREMENTS);
    command.add_option("--quantity", options.quantity, "Z value of each grid point")
        ->check(CLI::IsMember({"max-density", "max-density-radius", "sequence-interval"}))
        ->capture_default_str();
    command.add_option("--format", options.format, "Output format")
        ->check(CLI::IsMember({"binary", "gnuplot"}))
        ->capture_default_str();
    AddIntegerOption(command, "--samples", options.samples, "Density samples at each grid point",
                     MIN_DENSITY_SAMPLE_COUNT, MAX_DENSITY_SAMPLES);
    AddSizeOption(command, options.width, options.height);
    AddOutputOption(command, options.output,
                    "Output file (default whorlplot.dat, or whorlplot.txt with --format gnuplot, in the working "
                    "directory); it replaces an earlier file only when complete");
    AddJobsOption(command, options.jobs);
}

int RunSurface(const SurfaceOptions& options)
{
    SurfaceGrid grid;
    const std::string problem = MakeGrid(options.grid, grid);
    if (!problem.empty())
        return BadUsage(problem);

    // A reader that goes away must show up as a write error, not end the
    // process with an incomplete file.
    std::signal(SIGPIPE, SIG_IGN);

    const int fileType = options.format == "gnuplot" ? PLOT_FILE_GNUPLOT : PLOT_FILE_BINARY;
    const std::filesystem::path path =
        options.output.empty() ? SurfacePlotFileName(fileType) : std::filesystem::path(options.output);
    SetCurrentOutput(path.string());

    try {
        const SurfaceStart start = StartingSweep(options);
        COutputFile out(path);
        if (!out.Open())
            return Failed(out.ErrorMessage());
        const auto writer = MakeSurfaceWriter(start.sweep.fileType, start.sweep.quantity, out);
        CSurfaceRecordMaker maker(start.sweep.quantity, start.engine->m_dMaxDensityRadius);
        CProgressBar progress(stderr, grid.angles.size() * grid.radii.size(), ::isatty(STDERR_FILENO) != 0);

        const bool written =
            writer->Begin(static_cast<int>(grid.angles.size()), static_cast<int>(grid.radii.size())) &&
            ComputeSurfacePointsInOrder([&start] { return std::make_unique<CPatternEngine>(*start.engine); },
                                        start.sweep, grid, SweepJobCount(options.jobs),
                                        [&](const SurfacePoint& point) {
                                            if (!writer->WriteRecord(maker.Make(point)))
                                                return false;
                                            progress.Advance();
                                            return true;
                                        });
        progress.Finish();
        if (!written || !CommitOutputFile(out)) {
            out.Discard();
            return Failed(out.ErrorMessage());
        }
    } catch (const std::bad_alloc&) {
        // The progress bar has ended its line on the way out.
        return Failed("Could not write " + DoubleQuoted(path.string()) + ": not enough memory");
    }
    return EXIT_DONE;
}
