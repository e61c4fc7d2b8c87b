#include "GrowCommand.h"

#include "OptionValues.h"

#include "CommandStatus.h"
#include "NumberOptions.h"
#include "NumberParser.h"
#include "OutputOption.h"

#include "export/JsonWriter.h"
#include "export/MessageText.h"
#include "export/OutputFile.h"
#include "growth/GrowthAnalysis.h"
#include "growth/GrowthOptionText.h"
#include "growth/GrowthOutput.h"
#include "growth/GrowthRules.h"
#include "model/InputLimits.h"

#include <CLI/CLI.hpp>

#include <algorithm>

#include <csignal>
#include <iostream>
#include <sstream>

namespace {

void AddModelOptions(CLI::App& command, GrowOptions& options, int most)
{
    AddIntegerOption(command, "--count", options.count, "Number of primordia or disks", MIN_GROWTH_COUNT, most)
        ->required()
        ->default_str("");
    command.add_option("--format", options.format, "Output format when no file or a data file is named")
        ->check(CLI::IsMember({"json", "csv"}))
        ->capture_default_str()
        ->each([&options](const std::string&) { options.formatGiven = true; });
    AddOutputOption(command, options.output,
                    "Output file: .json, .csv, or a picture (.png, .svg, .pdf); it replaces an earlier file only "
                    "when complete (default: standard output)");
}

} // namespace

CLI::App* AddGrowCommand(CLI::App& app, GrowOptions& options)
{
    auto* grow = app.add_subcommand("grow", "Grow a pattern by a dynamic model and measure it");
    grow->require_subcommand(1);

    auto* inhibition = grow->add_subcommand(
        "inhibition", "Douady and Couder's inhibition model: each primordium where the earlier ones inhibit least");
    AddModelOptions(*inhibition, options, MAX_INHIBITION_COUNT);
    TakingNumbers(inhibition->add_option("--g,--G", options.g,
                                         "Growth per period: G, or FIRST:LAST for G running linearly over the run "
                                         "(above 0, at most " +
                                             LimitText(MAX_INHIBITION_G) + ")"))
        ->required();
    AddNumberOption(*inhibition, "--exponent", options.exponent, "Inhibition exponent eta of d^-eta",
                    MIN_INHIBITION_EXPONENT, MAX_INHIBITION_EXPONENT);
    TakingNumbers(
        inhibition->add_option("--start", options.start,
                               "N:D, the first N primordia at angles 0, D, 2D, ... turns before the model takes over"))
        ->capture_default_str();

    auto* disks =
        grow->add_subcommand("disks", "Disk stacking on a cylinder: each disk at the lowest place where it fits");
    AddModelOptions(*disks, options, MAX_DISK_COUNT);
    TakingNumbers(disks->add_option("--radius", options.radius,
                                    "START:END, the first disk's radius and the least radius (the circumference is 1)"))
        ->capture_default_str();
    AddNumberOption(*disks, "--slope", options.slope, "How fast the radius shrinks with height", 0.0, MAX_DISK_SLOPE);
    AddNumberOption(*disks, "--noise", options.noise, "Spread s of the radii's factor, uniform in [1 - s, 1 + s)", 0.0,
                    MAX_DISK_NOISE);
    // CLI11 would read "-1" as the largest seed; a seed is written as digits.
    TakingNumbers(disks->add_option("--seed", options.seed, "Seed of the noise"))
        ->check(CLI::Validator(
            [](std::string& text) {
                std::uint64_t seed = 0;
                return ReadSeedText(text, seed);
            },
            ""))
        ->capture_default_str();
    disks->final_callback([&options] { options.disks = true; });

    for (CLI::App* command : {inhibition, disks})
        AddIntegerOption(*command, "--width", options.width, "Picture width, pixels", MIN_GROWTH_PICTURE_SIDE,
                         MAX_GROWTH_PICTURE_SIDE);
    for (CLI::App* command : {inhibition, disks})
        AddIntegerOption(*command, "--height", options.height, "Picture height, pixels", MIN_GROWTH_PICTURE_SIDE,
                         MAX_GROWTH_PICTURE_SIDE);
    return grow;
}

std::string InhibitionSettingsOf(const GrowOptions& options, InhibitionSettings& settings)
{
    settings.count = options.count;
    settings.exponent = options.exponent;
    if (std::string problem = ReadGrowthRateText(options.g, settings.gFirst, settings.gLast); !problem.empty())
        return problem;
    if (std::string problem = ReadStartText(options.start, settings.startCount, settings.startDivergence);
        !problem.empty())
        return problem;
    return InhibitionProblem(settings);
}

std::string DiskSettingsOf(const GrowOptions& options, DiskSettings& settings)
{
    settings.count = options.count;
    settings.slope = options.slope;
    settings.noise = options.noise;
    settings.seed = options.seed;
    if (std::string problem = ReadRadiusText(options.radius, settings.startRadius, settings.endRadius);
        !problem.empty())
        return problem;
    return DiskProblem(settings);
}

bool GrowWritesPicture(const GrowOptions& options, std::string& problem)
{
    problem.clear();
    if (options.output.empty())
        return false;
    for (const char* picture : {".png", ".svg", ".pdf"}) {
        if (HasExtension(options.output, picture))
            return true;
    }
    const bool json = HasExtension(options.output, ".json");
    if (!json && !HasExtension(options.output, ".csv"))
        problem = "--output: '" + options.output + "' has an unknown extension (use .json, .csv, .png, .svg or .pdf)";
    else if (options.formatGiven && (options.format == "json") != json)
        problem = "--format " + options.format + " does not match the file '" + options.output + "'";
    return false;
}

int RunGrow(const GrowOptions& options)
{
    std::string problem;
    InhibitionSettings inhibition;
    DiskSettings disks;
    problem = options.disks ? DiskSettingsOf(options, disks) : InhibitionSettingsOf(options, inhibition);
    if (problem.empty())
        GrowWritesPicture(options, problem);
    if (!problem.empty())
        return BadUsage(problem);
    const bool csv = options.output.empty() ? options.format == "csv" : HasExtension(options.output, ".csv");

    std::signal(SIGPIPE, SIG_IGN);
    std::unique_ptr<COutputFile> file;
    if (!options.output.empty()) {
        file = std::make_unique<COutputFile>(options.output);
        if (!file->Open())
            return Failed(file->ErrorMessage());
    }

    std::ostringstream text;
    if (options.disks) {
        const DiskRun run = StackDisks(disks);
        if (csv) {
            text << DiskCsv(run);
        } else {
            CJsonWriter json(text);
            WriteDiskJson(run, AnalyseGrown(DiskPattern(run), GROWN_ANNULI), json);
            json.Raw("\n");
        }
    } else {
        const InhibitionRun run = RunInhibition(inhibition);
        if (csv) {
            text << InhibitionCsv(run);
        } else {
            CJsonWriter json(text);
            WriteInhibitionJson(run, AnalyseGrown(InhibitionPattern(run), GROWN_ANNULI), json);
            json.Raw("\n");
        }
    }
    const std::string bytes = text.str();
    if (!file) {
        std::cout << bytes;
        return StandardOutputStatus();
    }
    if (!file->Write(bytes.data(), bytes.size()) || !file->Commit()) {
        file->Discard();
        return Failed(file->ErrorMessage());
    }
    return EXIT_DONE;
}
