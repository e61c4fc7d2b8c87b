#include "BifurcationCommand.h"

#include "OptionValues.h"

#include "CommandStatus.h"
#include "NumberOptions.h"
#include "OutputOption.h"
#include "ProgressBar.h"

#include "export/OutputFile.h"
#include "export/SweepRules.h"
#include "growth/GrowthOptionText.h"
#include "growth/GrowthOutput.h"
#include "growth/GrowthRules.h"
#include "model/InputLimits.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <csignal>
#include <cstdio>

CLI::App* AddBifurcationCommand(CLI::App& app, BifurcationOptions& options)
{
    auto* command = app.add_subcommand(
        "bifurcation", "The inhibition model's divergence over a range of constant G, from several starts");
    TakingNumbers(
        command->add_option("--g-range,--G-range", options.gRange,
                            "LO:HI, the values of G swept (above 0, at most " + LimitText(MAX_INHIBITION_G) + ")"))
        ->required();
    AddIntegerOption(*command, "--increments", options.increments, "Number of values of G", MIN_PLOT_INCREMENTS,
                     MAX_PLOT_INCREMENTS);
    AddIntegerOption(*command, "--count", options.count, "Primordia of each run", MIN_GROWTH_COUNT,
                     MAX_INHIBITION_COUNT)
        ->required()
        ->default_str("");
    AddNumberOption(*command, "--exponent", options.exponent, "Inhibition exponent eta of d^-eta",
                    MIN_INHIBITION_EXPONENT, MAX_INHIBITION_EXPONENT);
    TakingNumbers(command->add_option("--starts", options.starts,
                                      "D1,D2,...: start divergences in turns, each run from primordia at 0 and D "
                                      "(default 0.5,0.42,0.382,0.35,0.3,0.276)"));
    AddIntegerOption(*command, "--jobs", options.jobs, "Threads computing runs (default: one per processor)",
                     MIN_SWEEP_JOBS, MAX_SWEEP_JOBS)
        ->default_str("");
    AddOutputOption(*command, options.output,
                    "Output file: .csv (one row a run) or .png (the diagram); it replaces an earlier file only "
                    "when complete")
        ->required();
    return command;
}

std::string BifurcationSettingsOf(const BifurcationOptions& options, BifurcationSettings& settings,
                                  std::vector<double>& axis)
{
    if (!HasExtension(options.output, ".csv") && !HasExtension(options.output, ".png"))
        return "--output: '" + options.output + "' has an unknown extension (use .csv or .png)";
    if (std::string problem = ReadGrowthRangeText(options.gRange, settings.gLow, settings.gHigh); !problem.empty())
        return problem;
    settings.increments = options.increments;
    settings.count = options.count;
    settings.exponent = options.exponent;
    if (!options.starts.empty()) {
        if (std::string problem = ReadStartsText(options.starts, settings.count, settings.starts); !problem.empty())
            return problem;
    }
    axis = BifurcationAxis(settings);
    if (axis.empty())
        return "--g-range: " + NarrowRangeProblem(settings.gLow, settings.gHigh, settings.increments);
    return {};
}

bool SweepBifurcation(const BifurcationSettings& settings, const std::vector<double>& axis, int jobs,
                      const std::function<bool(const BifurcationPoint&)>& consume)
{
    CProgressBar progress(stderr, axis.size() * settings.starts.size(), ::isatty(STDERR_FILENO) != 0);
    const bool finished = ComputeBifurcation(settings, axis, SweepJobCount(jobs), [&](const BifurcationPoint& p) {
        if (!consume(p))
            return false;
        progress.Advance();
        return true;
    });
    progress.Finish();
    return finished;
}

int RunBifurcationCsv(const BifurcationOptions& options)
{
    BifurcationSettings settings;
    std::vector<double> axis;
    if (std::string problem = BifurcationSettingsOf(options, settings, axis); !problem.empty())
        return BadUsage(problem);
    std::signal(SIGPIPE, SIG_IGN);
    COutputFile out(options.output);
    if (!out.Open())
        return Failed(out.ErrorMessage());
    const std::string header = BifurcationCsvHeader();
    bool written = out.Write(header.data(), header.size());
    written = written && SweepBifurcation(settings, axis, options.jobs, [&](const BifurcationPoint& p) {
                  const std::string line = BifurcationCsvLine(p);
                  return out.Write(line.data(), line.size());
              });
    if (!written || !out.Commit()) {
        out.Discard();
        return Failed(out.ErrorMessage());
    }
    return EXIT_DONE;
}
