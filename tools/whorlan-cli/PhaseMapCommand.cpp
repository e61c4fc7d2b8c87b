#include "PhaseMapCommand.h"

#include "HeadlessView.h"
#include "NumberText.h"
#include "PhaseMapImage.h"
#include "ProgressBar.h"
#include "analysis/PatternAnalysis.h"
#include "analysis/PhaseMap.h"
#include "export/OutputFile.h"
#include "export/SurfaceGrid.h"
#include "export/SurfacePlotSettings.h"
#include "model/WhorlanModel.h"

#include <CLI/CLI.hpp>
#include <QGuiApplication>
#include <QSaveFile>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <csignal>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>
#include <thread>

namespace {

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;
constexpr int MAX_JOBS = 1024;
// Separations beyond these are clamped by the pattern itself.
constexpr double MAX_ANGLE = 1.0;
constexpr double MAX_RADIUS = 1000.0;

bool ParseNumber(const std::string& text, double& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(value);
}

bool SplitRange(const std::string& text, double& low, double& high)
{
    const auto colon = text.find(':');
    return colon != std::string::npos && ParseNumber(text.substr(0, colon), low) &&
           ParseNumber(text.substr(colon + 1), high);
}

CLI::Validator RangeValidator(double max)
{
    return CLI::Validator(
        [max](std::string& text) -> std::string {
            double low = 0.0;
            double high = 0.0;
            if (!SplitRange(text, low, high))
                return "expected LOW:HIGH with two finite numbers, not '" + text + "'";
            if (low < 0.0 || high > max)
                return "both ends must be between 0 and " + ShortestText(max);
            if (!(low < high))
                return "the low end must be less than the high end";
            return {};
        },
        "LOW:HIGH");
}

void AddRangeOption(CLI::App& command, const char* name, const char* description, double max, double& low,
                    double& high)
{
    const std::string help(description);
    command.add_option(name, help)
        ->required()
        ->check(RangeValidator(max))
        ->each([&low, &high](const std::string& text) { SplitRange(text, low, high); });
}

bool EndsWith(const std::string& text, const std::string& end)
{
    if (text.size() < end.size())
        return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i])
            return false;
    }
    return true;
}

bool MakeAxis(const char* option, double low, double high, int increments, std::vector<double>& values)
{
    values = SweepAxisValues(low, high, increments);
    if (!values.empty())
        return true;
    std::cerr << "whorlan-cli: " << option << ": " << ShortestText(low) << ':' << ShortestText(high)
              << " is too narrow to be swept in " << increments << " increments\n";
    return false;
}

int JobCount(int asked)
{
    if (asked > 0)
        return asked;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(std::min<unsigned>(cores, MAX_JOBS)) : 1;
}

std::string CsvText(const std::vector<PhasePoint>& points)
{
    std::ostringstream out;
    out << "angle,radius,m,n,share\n";
    for (const PhasePoint& p : points) {
        out << ShortestText(p.angle) << ',' << ShortestText(p.radius) << ',';
        if (!p.pair.Empty())
            out << p.pair.m << ',' << p.pair.n;
        else
            out << ',';
        out << ',' << ShortestText(p.share) << '\n';
    }
    return out.str();
}

int WriteCsv(const std::string& path, const std::vector<PhasePoint>& points)
{
    const std::string text = CsvText(points);
    COutputFile out(path);
    if (!out.Open()) {
        std::cerr << "whorlan-cli: " << out.ErrorMessage() << '\n';
        return EXIT_FAILED;
    }
    if (!out.Write(text.data(), text.size()) || !out.Commit()) {
        out.Discard();
        std::cerr << "whorlan-cli: " << out.ErrorMessage() << '\n';
        return EXIT_FAILED;
    }
    return 0;
}

int WritePng(const std::string& path, const QImage& image)
{
    if (image.isNull()) {
        std::cerr << "whorlan-cli: not enough memory for the picture\n";
        return EXIT_FAILED;
    }
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        std::cerr << "whorlan-cli: cannot write '" << path << "': " << file.errorString().toStdString() << '\n';
        return EXIT_FAILED;
    }
    if (!image.save(&file, "PNG") || !file.commit()) {
        file.cancelWriting();
        std::cerr << "whorlan-cli: could not write '" << path << "': " << file.errorString().toStdString() << '\n';
        return EXIT_FAILED;
    }
    return 0;
}

} // namespace

void AddPhaseMapOptions(CLI::App& command, PhaseMapOptions& options)
{
    AddRangeOption(command, "--angle-range", "Angle separations swept, fractions of a full circle (0..1)", MAX_ANGLE,
                   options.angleLow, options.angleHigh);
    AddRangeOption(command, "--radius-range", "Radius separations swept, ratios or pixels (0..1000)", MAX_RADIUS,
                   options.radiusLow, options.radiusHigh);
    command.add_flag("--arithmetic", options.arithmetic, "Arithmetic radius progression (default geometric)");
    command.add_option("--angle-increments", options.angleIncrements, "Number of angle values (across)")
        ->required()
        ->check(CLI::Range(MIN_PLOT_INCREMENTS, MAX_PLOT_INCREMENTS));
    command.add_option("--radius-increments", options.radiusIncrements, "Number of radius values (up)")
        ->required()
        ->check(CLI::Range(MIN_PLOT_INCREMENTS, MAX_PLOT_INCREMENTS));
    command.add_option("--annuli", options.annuli, "Annuli of equal locus count; the outermost gives the pair")
        ->check(CLI::Range(1, MAX_ANNULI))
        ->capture_default_str();
    AddSizeOption(command, options.width, options.height);
    command.add_option("-o,--output", options.output, "Output file: .png (a picture) or .csv (one row a point)")
        ->required();
    command.add_option("--jobs", options.jobs, "Threads computing grid points (default: one per processor)")
        ->check(CLI::Range(1, MAX_JOBS));
}

int RunPhaseMap(const PhaseMapOptions& options, int argc, char** argv)
{
    const bool png = EndsWith(options.output, ".png");
    if (!png && !EndsWith(options.output, ".csv")) {
        std::cerr << "whorlan-cli: --output: '" << options.output
                  << "' has an unknown extension (use .png or .csv)\n";
        return EXIT_USAGE;
    }
    std::vector<double> angles;
    std::vector<double> radii;
    if (!MakeAxis("--angle-range", options.angleLow, options.angleHigh, options.angleIncrements, angles) ||
        !MakeAxis("--radius-range", options.radiusLow, options.radiusHigh, options.radiusIncrements, radii))
        return EXIT_USAGE;

    std::signal(SIGPIPE, SIG_IGN);
    try {
        const auto start = PhaseMapStartingModel(options.arithmetic, options.width, options.height);

        CProgressBar progress(stderr, angles.size() * radii.size(), ::isatty(STDERR_FILENO) != 0);
        std::size_t reported = 0;
        const std::vector<PhasePoint> points =
            ComputePhaseMap(*start, angles, radii, options.annuli, JobCount(options.jobs), [&](std::size_t done) {
                for (; reported < done; ++reported)
                    progress.Advance();
            });
        progress.Finish();

        if (!png)
            return WriteCsv(options.output, points);
        // Fonts need a GUI application; no display is needed.
        int guiArgc = argc;
        const auto app = StartHeadlessGui(guiArgc, argv);
        return WritePng(options.output, PaintPhaseMap(angles, radii, points, options.arithmetic, start->m_dTwoPi));
    } catch (const std::bad_alloc&) {
        std::cerr << "whorlan-cli: not enough memory for the phase map\n";
        return EXIT_FAILED;
    }
}
