#include "AnalyzeCommand.h"

#include "CommandStatus.h"
#include "DetectCommand.h"
#include "NumberOptions.h"
#include "NumberParser.h"
#include "OptionValues.h"
#include "OutputOption.h"
#include "analysis/PointsFile.h"

#include "analysis/AnalysisJson.h"
#include "analysis/PatternAnalysis.h"
#include "analysis/PointSet.h"
#include "analysis/PointsAnalysis.h"
#include "analysis/PointsAnalysisJson.h"
#include "export/JsonWriter.h"
#include "export/MessageText.h"
#include "model/InputLimits.h"
#include "model/PatternEngine.h"
#include "model/StillPattern.h"
#include "photo/Photo.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A figure rounded for reading.
std::string Round(double value, int digits = 6)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

std::string PairText(ParastichyPair pair)
{
    return std::to_string(pair.m) + " and " + std::to_string(pair.n);
}

// "Voronoi: 120 cells, mean area 23.4 px^2, ...": the statistics of an
// annulus' counted cells, the area followed by `unit` (" px^2" for a
// pattern; nothing for measured points, whose units are the file's).
std::string VoronoiText(const VoronoiSummary& v, const std::string& unit)
{
    std::string text = "Voronoi: ";
    if (v.cells == 0)
        text += "no cell counted";
    else
        text += std::to_string(v.cells) + (v.cells == 1 ? " cell" : " cells") + ", mean area " + Round(v.meanArea) +
                unit + ", area cv " + Round(v.areaCv, 3) + ", covering " + Round(v.covering, 4) + ", entropy " +
                Round(v.entropy, 3);
    if (v.unbounded > 0)
        text += " (" + std::to_string(v.unbounded) + " unbounded left out)";
    return text;
}

// "137.5078° ± 0.0012°": an angle to the decimal place of the second
// significant digit of its standard error, so that the digits shown are the
// ones the measurement supports.
std::string DegreesText(double degrees, double error)
{
    if (!(error > 0.0) || !std::isfinite(error))
        return Round(degrees, 9) + "°";
    const int decimals = std::clamp(1 - static_cast<int>(std::floor(std::log10(error))), 0, 12);
    char text[96];
    std::snprintf(text, sizeof text, "%.*f° ± %.*f°", decimals, degrees, decimals, error);
    return text;
}

// A confidence cut (not rounded) to two decimals, so that a pair left
// unreported below 0.9 never reads as 0.9; the thousandth of a millionth
// keeps products such as 0.29 from falling to 0.28 by rounding.
std::string ConfidenceText(double confidence)
{
    return Round(std::floor(confidence * 100.0 + 1e-9) / 100.0, 2);
}

// "annulus 3", "annuli 2 and 3", "annuli 1, 2 and 3", counted from 1.
std::string AnnuliText(const std::vector<int>& annuli)
{
    std::string text = annuli.size() == 1 ? "annulus " : "annuli ";
    for (std::size_t k = 0; k < annuli.size(); ++k)
        text += (k == 0 ? "" : k + 1 == annuli.size() ? " and " : ", ") + std::to_string(annuli[k] + 1);
    return text;
}

// "continued fraction [0; 2, 1, ...]" and "convergents 0/1 1/2 ...", a line
// each.
void WriteContinuedFractionText(const ContinuedFraction& cf, std::ostream& out)
{
    out << "continued fraction [";
    for (std::size_t k = 0; k < cf.terms.size(); ++k)
        out << (k == 0 ? "" : k == 1 ? "; " : ", ") << cf.terms[k];
    if (cf.truncated)
        out << (cf.terms.size() == 1 ? "; " : ", ") << "a term beyond 2^64";
    else if (!cf.complete)
        out << ", ...";
    out << "]\nconvergents";
    for (const Convergent& c : cf.convergents)
        out << ' ' << c.p << '/' << c.q;
    out << '\n';
}

// Reads "X,Y"; why it is refused, or empty.
std::string ReadCentre(const std::string& text, double& x, double& y)
{
    const auto comma = text.find(',');
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos)
        return "expected X,Y, e.g. 0,0, not '" + text + "'";
    const std::string parts[2] = {text.substr(0, comma), text.substr(comma + 1)};
    double* values[2] = {&x, &y};
    for (int k = 0; k < 2; ++k) {
        if (std::string problem =
                NumberProblem(parts[k], -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
            !problem.empty())
            return problem;
        ParseNumber(parts[k], *values[k]);
    }
    return {};
}

} // namespace

void AddAnalyzeOptions(CLI::App& command, AnalyzeOptions& options)
{
    AddIntegerOption(command, "--annuli", options.annuli, "Number of annuli of equal locus count", MIN_ANNULI,
                     MAX_ANNULI);
    command.add_option("--format", options.format, "Output format")
        ->check(CLI::IsMember({"json", "text"}))
        ->capture_default_str();

    CLI::Option* points = command.add_option(
        "--points", options.points,
        "Analyse measured points instead: a CSV file (or - for standard input) whose header names the columns x and "
        "y, one point a line, in any order");
    points->check(CLI::Validator(
        [](std::string& text) { return text.empty() ? std::string("the file name is empty") : std::string(); }, "FILE",
        STANDARD_INPUT_VALIDATOR));
    CLI::Option* photo = command.add_option(
        "--photo", options.photo,
        "Analyse the seed centres found in a photograph instead (PNG, JPEG or TIFF; as detect finds them)");
    photo->check(CLI::Validator(
        [](std::string& text) { return text.empty() ? std::string("the file name is empty") : std::string(); },
        "FILE"));
    photo->excludes(points);
    points->excludes(photo);
    for (CLI::Option* detection : AddSeedDetectionOptions(command, options.detection)) {
        std::string description = detection->get_description();
        description[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(description[0])));
        detection->description("With --photo: " + description);
        detection->needs(photo);
    }
    CLI::Option* centre = command.add_option("--centre")
                              ->description(
                                  "With --points or --photo: the pattern's centre X,Y, given to the seed finder too "
                                  "(default: estimated)");
    centre->check(CLI::Validator(
        [](std::string& text) {
            double x = 0.0;
            double y = 0.0;
            return ReadCentre(text, x, y);
        },
        "X,Y", NUMERIC_VALIDATOR));
    centre->each([&options](const std::string& text) {
        options.centreGiven = ReadCentre(text, options.centreX, options.centreY).empty();
    });
    CLI::Option* picture = command.add_option(
        "--picture", options.picture,
        "Also draw the points and the two counted spiral families of each annulus into a PNG, SVG or PDF file");
    picture->check(CLI::Validator([](std::string& text) { return PictureFileProblem(text); }, "FILE"));
    command.add_flag("--voronoi", options.voronoi, "With --picture: shade the counted Voronoi cells by their sides")
        ->needs(picture);

    // A measured set has no separations: --angle and --radius are required
    // only without --points or --photo, and refused with them.
    CLI::Option* required[2] = {command.get_option("--angle"), command.get_option("--radius")};
    for (CLI::Option* option : required) {
        option->required(false);
        option->description(option->get_description() + " (required without --points or --photo)");
        points->excludes(option);
        photo->excludes(option);
    }
    for (const char* name : {"--arithmetic", "--size", "--no-sliders", "--graph", "--fraction-panel"}) {
        points->excludes(command.get_option(name));
        photo->excludes(command.get_option(name));
    }
    command.final_callback([required, points, photo, centre] {
        if (centre->count() > 0 && points->count() == 0 && photo->count() == 0)
            throw CLI::RequiresError(centre->get_name(), "--points or --photo");
        if (points->count() > 0 || photo->count() > 0)
            return;
        for (CLI::Option* option : required)
            if (option->count() == 0)
                throw CLI::RequiredError(option->get_name());
    });
}

void WriteAnalysisJson(const PatternAnalysis& a, double stopDistance, std::ostream& out)
{
    CJsonWriter json(out);
    WriteAnalysisJson(a, stopDistance, json);
    json.Raw("\n");
}

void WriteAnalysisText(const PatternAnalysis& a, double stopDistance, std::ostream& out)
{
    out << "divergence " << Round(a.divergence, 9) << " of a turn (" << Round(a.divergenceDegrees, 9) << " degrees)\n";

    WriteContinuedFractionText(a.continuedFraction, out);

    if (a.geometric)
        out << "lattice: rise " << Round(a.rise) << " per locus, principal pair " << a.lattice.m << " and "
            << a.lattice.n << '\n';

    for (std::size_t g = 0; g < a.annuli.size(); ++g) {
        const AnnulusAnalysis& ring = a.annuli[g];
        out << "annulus " << g + 1 << ": " << Round(ring.summary.fromDistance) << " to "
            << Round(ring.summary.toDistance) << " px, " << ring.summary.loci
            << (ring.summary.loci == 1 ? " locus, " : " loci, ");
        if (ring.summary.pair.Empty())
            out << "no pair";
        else
            out << "pair " << PairText(ring.summary.pair) << " (" << Round(ring.summary.share * 100.0, 3)
                << "% of its loci)";
        if (std::isfinite(ring.rise))
            out << ", rise " << Round(ring.rise) << " per locus";
        if (!a.geometric && !ring.principalPair.Empty())
            out << ", lattice pair " << PairText(ring.principalPair);
        if (ring.measuredVoronoi)
            out << "; " << VoronoiText(ring.voronoi, " px^2");
        out << '\n';
    }

    // One phrase per run of annuli with the same pair.
    std::string summary;
    ParastichyPair last;
    for (const AnnulusAnalysis& ring : a.annuli) {
        const ParastichyPair pair = ring.summary.pair;
        if (pair.Empty() || pair == last)
            continue;
        summary += (summary.empty() ? "contact parastichies " : "; ") + PairText(pair) + " from " +
                   Round(ring.summary.fromDistance) + " px outward";
        last = pair;
    }
    out << (summary.empty() ? "no contact parastichies" : summary) << '\n';

    out << "packing ";
    if (std::isfinite(a.packing.fraction))
        out << Round(a.packing.fraction, 4) << " of the disc of radius " << stopDistance << " px";
    else
        out << "not defined (the disc has radius 0)";
    if (a.packing.overlapping == 0)
        out << ", no circle inside an earlier one\n";
    else
        out << ", " << a.packing.overlapping << (a.packing.overlapping == 1 ? " circle" : " circles")
            << " on or inside an earlier one (not counted)\n";
}

void WritePointsJson(const PointsAnalysis& a, std::ostream& out)
{
    CJsonWriter json(out);
    WritePointsAnalysisJson(a, json);
    json.Raw("\n");
}

void WritePointsText(const PointsAnalysis& a, std::ostream& out)
{
    out << a.points.size() << " points about the centre (" << Round(a.centre.x, 9) << ", " << Round(a.centre.y, 9)
        << (a.centreGiven ? "), as given\n" : "), estimated\n");
    if (a.fitted) {
        const PointsAnnulus& outer = a.annuli[static_cast<std::size_t>(a.fitAnnulus)];
        out << "divergence " << Round(a.divergence, 9) << " of a turn ("
            << DegreesText(a.divergenceDegrees, a.divergenceUncertainty * 360.0) << ')';
        if (outer.jugacy > 1)
            out << " between nodes of " << outer.jugacy << " points";
        out << ", fitted to " << AnnuliText(a.fitAnnuli) << " (pair " << PairText(outer.pair);
        if (a.fitAnnuli.size() > 1)
            out << " in annulus " << a.fitAnnulus + 1 << ", residual " << Round(a.residual, 3) << " turns";
        out << ")\n";
        WriteContinuedFractionText(a.continuedFraction, out);
    } else {
        out << "divergence not fitted: " << a.reason << '\n';
    }

    for (std::size_t g = 0; g < a.annuli.size(); ++g) {
        const PointsAnnulus& ring = a.annuli[g];
        out << "annulus " << g + 1 << ": " << Round(ring.fromDistance) << " to " << Round(ring.toDistance) << ", "
            << ring.points << (ring.points == 1 ? " point, " : " points, ");
        if (ring.pair.Empty()) {
            out << "no pair: " << ring.reason;
            if (!ring.candidate.Empty())
                out << " (best guess " << PairText(ring.candidate) << " at confidence "
                    << ConfidenceText(ring.confidence) << ')';
        } else {
            out << "pair " << PairText(ring.pair) << " (" << KindName(ring.kind);
            if (ring.jugacy > 1)
                out << ", jugacy " << ring.jugacy;
            out << ", " << ring.pair.m << ' ' << HandednessName(ring.handedness) << "; " << Round(ring.share * 100.0, 3)
                << "% of its points, confidence " << ConfidenceText(ring.confidence) << ')';
            if (ring.third > 0)
                out << ", third family " << ring.third;
        }
        out << "; " << VoronoiText(ring.voronoi, "") << '\n';
    }

    std::string summary;
    ParastichyPair last;
    for (const PointsAnnulus& ring : a.annuli) {
        if (ring.pair.Empty() || ring.pair == last)
            continue;
        summary += (summary.empty() ? "contact parastichies " : "; ") + PairText(ring.pair) + " from " +
                   Round(ring.fromDistance) + " outward";
        last = ring.pair;
    }
    out << (summary.empty() ? "no contact parastichies" : summary) << '\n';
}

int RunAnalyze(const PatternOptions& pattern, const AnalyzeOptions& options, const AnalysisPictureWriter& picture)
{
    const bool text = options.format == "text";
    if (!options.points.empty() || !options.photo.empty()) {
        std::optional<PlanePoint> centre;
        if (options.centreGiven)
            centre = PlanePoint{options.centreX, options.centreY};
        PointsFile file;
        DetectedPhoto detected;
        if (!options.photo.empty()) {
            if (std::string problem = DetectSeeds(options.photo, FinderOptionsOf(options.detection, centre), detected);
                !problem.empty())
                return BadUsage(problem);
            for (const FoundSeed& seed : detected.finding->seeds)
                file.points.push_back({seed.x, seed.y});
            if (file.points.size() < static_cast<std::size_t>(MIN_MEASURED_POINTS))
                return BadUsage(SingleQuoted(options.photo) + ": " +
                                TooFewPointsProblem(static_cast<long long>(file.points.size())));
            if (const RepeatedPoint repeated = FindRepeatedPoint(file.points); repeated.second >= 0)
                return BadUsage(SingleQuoted(options.photo) + ": " +
                                RepeatedPointProblem(file.points[repeated.second]));
        } else if (std::string problem = ReadPointsFile(options.points, file); !problem.empty()) {
            return BadUsage(problem);
        }
        const PointsAnalysis analysis = AnalysePoints(file.points, centre, options.annuli);
        if (picture) {
            AnalysisResults results;
            results.points = &analysis;
            results.photo = detected.photo.get();
            if (const int status = picture(results); status != EXIT_DONE)
                return status;
        }
        if (text)
            WritePointsText(analysis, std::cout);
        else
            WritePointsJson(analysis, std::cout);
        return StandardOutputStatus();
    }

    auto engine = std::make_unique<CPatternEngine>();
    engine->Compute(StillPatternInputs(StillSettings(pattern)));
    const PatternAnalysis analysis = AnalysePattern(*engine, options.annuli, VoronoiCells::Measure);
    if (picture) {
        AnalysisResults results;
        results.engine = engine.get();
        results.pattern = &analysis;
        if (const int status = picture(results); status != EXIT_DONE)
            return status;
    }
    if (text)
        WriteAnalysisText(analysis, engine->Inputs().stopDistance, std::cout);
    else
        WriteAnalysisJson(analysis, engine->Inputs().stopDistance, std::cout);
    return StandardOutputStatus();
}
