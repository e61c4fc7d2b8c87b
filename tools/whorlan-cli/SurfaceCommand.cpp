#include "SurfaceCommand.h"

#include "CommandStatus.h"
#include "NumberOptions.h"
#include "NumberParser.h"
#include "NumberText.h"
#include "OutputOption.h"
#include "PatternOptions.h"
#include "ProgressBar.h"

#include "export/InterruptCleanup.h"
#include "export/OutputFile.h"
#include "export/ParallelSurfaceSweep.h"
#include "export/SurfacePlotSettings.h"
#include "export/SurfaceRecordMaker.h"
#include "export/SurfaceWriter.h"
#include "model/InputLimits.h"
#include "model/WhorlanModel.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <limits>
#include <memory>
#include <new>
#include <thread>

namespace {

bool SplitRange(const std::string& text, double& low, double& high)
{
    const auto colon = text.find(':');
    return colon != std::string::npos && ParseNumber(text.substr(0, colon), low) == NumberStatus::Ok &&
           ParseNumber(text.substr(colon + 1), high) == NumberStatus::Ok;
}

std::string Between(double min, double max)
{
    return "between " + LimitText(min) + " and " + LimitText(max);
}

CLI::Validator RangeValidator(const SliderRangeLimits limits)
{
    return CLI::Validator(
        [limits](std::string& text) -> std::string {
            const auto colon = text.find(':');
            if (colon == std::string::npos)
                return "expected LOW:HIGH with two numbers, not '" + text + "'";
            for (const std::string& end : {text.substr(0, colon), text.substr(colon + 1)}) {
                if (std::string problem = NumberProblem(end, -std::numeric_limits<double>::max(),
                                                        std::numeric_limits<double>::max());
                    !problem.empty())
                    return "expected LOW:HIGH with two numbers: " + problem;
            }
            double low = 0.0;
            double high = 0.0;
            SplitRange(text, low, high);
            if (low < limits.lowMin || low > limits.lowMax)
                return "the low end must be " + Between(limits.lowMin, limits.lowMax);
            if (high < limits.highMin || high > limits.highMax)
                return "the high end must be " + Between(limits.highMin, limits.highMax);
            if (!(low < high))
                return "the low end must be less than the high end";
            return {};
        },
        "LOW:HIGH");
}

void AddRangeOption(CLI::App& command, const char* name, const char* description, const SliderRangeLimits limits,
                    double& low, double& high)
{
    const std::string help(description);
    command.add_option(name, help)
        ->check(RangeValidator(limits))
        ->each([&low, &high](const std::string& text) { SplitRange(text, low, high); });
}

int PlotQuantity(const std::string& name)
{
    if (name == "max-density-radius")
        return PLOT_MAX_DENSITY_RADIUS;
    if (name == "sequence-interval")
        return PLOT_SEQUENCE_INTERVAL;
    return PLOT_MAX_DENSITY;
}

// The program's state when the user first runs the export: a fresh view of
// the given client size with the default display, laid out, the pattern
// computed with both sliders at position 0, and the density sampled by the
// first paint. The control panel's ranges and progression are in place.
// The last sampling matters: a first grid point whose density never exceeds
// 0 writes the distance of this sampling's maximum.
std::unique_ptr<CWhorlanModel> StartingModel(const SurfaceOptions& options)
{
    auto model = std::make_unique<CWhorlanModel>();
    model->m_dAngleLow = options.angleLow;
    model->m_dAngleHigh = options.angleHigh;
    model->m_dRadiusLow = options.radiusLow;
    model->m_dRadiusHigh = options.radiusHigh;
    model->m_bArithmeticRadius = options.arithmetic;
    model->m_nDensitySamples = options.samples;
    model->m_nPlotQuantity = PlotQuantity(options.quantity);
    model->m_nPlotFileType = options.format == "gnuplot" ? PLOT_FILE_GNUPLOT : PLOT_FILE_BINARY;

    const ViewLayout layout = model->ApplyLayout(options.width, options.height);
    model->m_nSliderRange = layout.sliderRange;
    model->ComputeLoci();
    model->SampleDensity(model->m_loci[0].distance, model->m_loci[model->m_nLoci - 1].distance,
                         model->m_nDensitySamples);
    return model;
}

// The loop values of one axis; prints the reason and returns false when the
// range cannot be swept in that many steps.
bool MakeAxis(const char* option, double low, double high, int increments, std::vector<double>& values)
{
    values = SweepAxisValues(low, high, increments);
    if (!values.empty())
        return true;
    BadUsage(std::string(option) + ": " + ShortestText(low) + ':' + ShortestText(high) +
             " is too narrow to be swept in " + std::to_string(increments) + " increments");
    return false;
}

int JobCount(int asked)
{
    if (asked > 0)
        return asked;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(std::min<unsigned>(cores, MAX_SWEEP_JOBS)) : 1;
}

} // namespace

void AddSurfaceOptions(CLI::App& command, SurfaceOptions& options)
{
    AddRangeOption(command, "--angle-range",
                   "Angle slider range, fractions of a full circle (default 0:1; low 0..0.999, high 0.001..1)",
                   ANGLE_RANGE_LIMITS, options.angleLow, options.angleHigh);
    AddRangeOption(command, "--radius-range",
                   "Radius slider range, pixels or ratios (default 0.1:1; low 0..100, high 0.2..1000)",
                   RADIUS_RANGE_LIMITS, options.radiusLow, options.radiusHigh);
    command.add_flag("--arithmetic", options.arithmetic, "Arithmetic radius progression (default geometric)");
    AddIntegerOption(command, "--angle-increments", options.angleIncrements, "Number of angle values (X axis)",
                     MIN_PLOT_INCREMENTS, MAX_PLOT_INCREMENTS);
    AddIntegerOption(command, "--radius-increments", options.radiusIncrements, "Number of radius values (Y axis)",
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
    AddIntegerOption(command, "--jobs", options.jobs, "Threads computing grid points (default: one per processor)",
                     1, MAX_SWEEP_JOBS)
        ->default_str("");
}

int RunSurface(const SurfaceOptions& options)
{
    SurfaceGrid grid;
    if (!MakeAxis("--angle-range", options.angleLow, options.angleHigh, options.angleIncrements, grid.angles) ||
        !MakeAxis("--radius-range", options.radiusLow, options.radiusHigh, options.radiusIncrements, grid.radii))
        return EXIT_USAGE;

    // A reader that goes away must show up as a write error, not end the
    // process with an incomplete file.
    std::signal(SIGPIPE, SIG_IGN);

    const int fileType = options.format == "gnuplot" ? PLOT_FILE_GNUPLOT : PLOT_FILE_BINARY;
    const std::filesystem::path path =
        options.output.empty() ? SurfacePlotFileName(fileType) : std::filesystem::path(options.output);
    SetInterruptNotice("whorlan-cli: interrupted; \"" + path.string() + "\" was not written\n");
    SetCurrentOutput(path.string());

    try {
        const std::unique_ptr<CWhorlanModel> start = StartingModel(options);
        COutputFile out(path);
        if (!out.Open())
            return Failed(out.ErrorMessage());
        const auto writer = MakeSurfaceWriter(start->m_nPlotFileType, start->m_nPlotQuantity, out);
        CSurfaceRecordMaker maker(start->m_nPlotQuantity, start->m_dMaxDensityRadius);
        CProgressBar progress(stderr, grid.angles.size() * grid.radii.size(), ::isatty(STDERR_FILENO) != 0);

        const bool written =
            writer->Begin(static_cast<int>(grid.angles.size()), static_cast<int>(grid.radii.size())) &&
            ComputeSurfacePointsInOrder(
                [&start] { return std::make_unique<CWhorlanModel>(*start); }, grid, JobCount(options.jobs),
                [&](const SurfacePoint& point) {
                    if (!writer->WriteRecord(maker.Make(point)))
                        return false;
                    progress.Advance();
                    return true;
                });
        progress.Finish();
        if (!written || !out.Commit()) {
            out.Discard();
            return Failed(out.ErrorMessage());
        }
    } catch (const std::bad_alloc&) {
        if (ProgressLineOpen()) {
            std::fputc('\n', stderr);
            SetProgressLineOpen(false);
        }
        return Failed("Could not write \"" + path.string() + "\": not enough memory");
    }
    return EXIT_DONE;
}
