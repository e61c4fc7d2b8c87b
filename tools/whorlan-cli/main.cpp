// whorlan-cli: the pattern computations of Whorlan without a window.

#include "AnalyzeCommand.h"
#include "BifurcationCommand.h"
#include "CommandStatus.h"
#include "DensityCommand.h"
#include "DetectCommand.h"
#include "GrowCommand.h"
#include "LociCommand.h"
#include "NumberOptions.h"
#include "OptionValues.h"
#include "OutputOption.h"
#include "PaintCommands.h"
#include "PatternOptions.h"
#include "PhaseMapCommand.h"
#include "PrintCommand.h"
#include "RenderCommand.h"
#include "SurfaceCommand.h"

#include "model/InputLimits.h"
#include "model/PatternDensity.h"
#include "model/PatternEngine.h"

#include <WhorlanVersion.h>

#include <CLI/CLI.hpp>

#include <csignal>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const EXIT_STATUS_HELP =
    "Exit status: 0 done, 1 the output could not be written or computed (one line "
    "names the file and the reason), 2 a bad option or value. SIGINT (Ctrl-C) or "
    "SIGTERM ends a command with one line, an earlier output file left as it was, "
    "and then by the signal itself: a shell reports 130 or 143 and stops its loop.";

int PrintData(const PatternOptions& options, bool density, int samples)
{
    const StillPatternSettings settings = StillSettings(options);
    auto pattern = std::make_unique<CPatternEngine>();
    pattern->Compute(StillPatternInputs(settings));
    if (density) {
        SamplePatternDensity(*pattern, samples);
        if (options.format == "csv")
            WriteDensityCsv(*pattern, std::cout);
        else
            WriteDensityJson(*pattern, std::cout);
    } else if (options.format == "csv") {
        WriteLociCsv(*pattern, settings, std::cout);
    } else {
        WriteLociJson(*pattern, settings, std::cout);
    }
    return StandardOutputStatus();
}

// One command of whorlan-cli. Adding a command is adding one of these to
// Commands(): main builds the parser, the help and the dispatch from the
// list, in its order (the order of --help). A command whose picture is
// painted also gets an entry in PaintCommands, the painting module's table.
struct Command
{
    // Adds the command and its options to the parser, bound to options the
    // entry keeps; returns the command.
    std::function<CLI::App*(CLI::App& app)> add;
    // After parsing: whether this run paints, and so runs in the module.
    std::function<bool()> paints = [] { return false; };
    std::function<int(const PaintCommands& module, int argc, char** argv)> paint;
    // Runs it without the module, guarded as every command is (RunGuarded).
    std::function<int()> run;
};

// Options shared by the command's add, paint and run, kept alive by them.
template <class T>
std::shared_ptr<T> Kept()
{
    return std::make_shared<T>();
}

std::vector<Command> Commands()
{
    std::vector<Command> commands;

    auto printed = [&commands](const char* name, const char* description, bool density) {
        auto options = Kept<PatternOptions>();
        auto samples = std::make_shared<int>(200);
        commands.push_back({[=](CLI::App& app) {
                                auto* command = app.add_subcommand(name, description);
                                AddPatternOptions(*command, *options);
                                AddModelUnitOptions(*command, *options, {});
                                AddFormatOption(*command, *options);
                                if (density)
                                    AddIntegerOption(*command, "--samples", *samples, "Number of density samples",
                                                     MIN_DENSITY_SAMPLE_COUNT, MAX_DENSITY_SAMPLES);
                                return command;
                            },
                            {},
                            {},
                            [=] { return RunGuarded("", [&] { return PrintData(*options, density, *samples); }); }});
    };
    printed("loci", "Compute one pattern and print its loci", false);
    printed("density", "Sample the density of space of one pattern", true);

    {
        auto pattern = Kept<PatternOptions>();
        auto render = Kept<RenderOptions>();
        commands.push_back(
            {[=](CLI::App& app) {
                 auto* command =
                     app.add_subcommand("render", "Paint the view of one pattern into a PNG, SVG or PDF file");
                 AddPatternOptions(*command, *pattern);
                 AddRenderOptions(*command, *render);
                 AddModelUnitOptions(*command, *pattern, {"--samples", "--percent", "--prime"});
                 command->add_flag("--parastichies", render->parastichies,
                                   "Draw the outer annulus' two parastichy families over the pattern, with a key");
                 return command;
             },
             [] { return true; },
             [=](const PaintCommands& module, int argc, char** argv) {
                 return module.render(*pattern, *render, argc, argv);
             },
             {}});
    }
    {
        auto pattern = Kept<PatternOptions>();
        auto render = Kept<RenderOptions>();
        auto print = Kept<PrintOptions>();
        commands.push_back({[=](CLI::App& app) {
                                auto* command = app.add_subcommand(
                                    "print", "Print the pattern as a square of N inches, tiled over PDF pages");
                                AddPatternOptions(*command, *pattern);
                                AddPrintOptions(*command, *print, *render);
                                return command;
                            },
                            [] { return true; },
                            [=](const PaintCommands& module, int argc, char** argv) {
                                return module.print(*pattern, *render, *print, argc, argv);
                            },
                            {}});
    }
    {
        auto options = Kept<SurfaceOptions>();
        commands.push_back({[=](CLI::App& app) {
                                auto* command = app.add_subcommand(
                                    "surface", "Sweep both separations over a grid and write a surface-plot file");
                                AddSurfaceOptions(*command, *options);
                                return command;
                            },
                            [] { return false; },
                            {},
                            [=] { return RunGuarded("", [&] { return RunSurface(*options); }); }});
    }
    {
        auto pattern = Kept<PatternOptions>();
        auto analyze = Kept<AnalyzeOptions>();
        commands.push_back({[=](CLI::App& app) {
                                auto* command =
                                    app.add_subcommand("analyze",
                                                       "Parastichy numbers, continued fraction, lattice, packing and "
                                                       "Voronoi cells of one pattern or of measured points");
                                AddPatternOptions(*command, *pattern);
                                AddModelUnitOptions(*command, *pattern, {});
                                AddAnalyzeOptions(*command, *analyze);
                                return command;
                            },
                            [=] { return !analyze->picture.empty(); },
                            [=](const PaintCommands& module, int argc, char** argv) {
                                return module.analyze(*pattern, *analyze, argc, argv);
                            },
                            [=] { return RunGuarded("", [&] { return RunAnalyze(*pattern, *analyze); }); }});
    }
    {
        auto options = Kept<DetectOptions>();
        commands.push_back(
            {[=](CLI::App& app) { return AddDetectCommand(app, *options); }, [=] { return !options->picture.empty(); },
             [=](const PaintCommands& module, int argc, char** argv) { return module.detect(*options, argc, argv); },
             [=] { return RunGuarded(options->output, [&] { return RunDetect(*options); }); }});
    }
    {
        auto options = Kept<PhaseMapOptions>();
        commands.push_back(
            {[=](CLI::App& app) {
                 auto* command =
                     app.add_subcommand("phase-map",
                                        "The outer contact parastichy pair over a grid of both separations, "
                                        "as a PNG or CSV file");
                 AddPhaseMapOptions(*command, *options);
                 return command;
             },
             [] { return true; },
             [=](const PaintCommands& module, int argc, char** argv) { return module.phaseMap(*options, argc, argv); },
             {}});
    }
    {
        auto options = Kept<GrowOptions>();
        commands.push_back(
            {[=](CLI::App& app) { return AddGrowCommand(app, *options); },
             [=] {
                 std::string problem;
                 return GrowWritesPicture(*options, problem);
             },
             [=](const PaintCommands& module, int argc, char** argv) { return module.grow(*options, argc, argv); },
             [=] { return RunGuarded(options->output, [&] { return RunGrow(*options); }); }});
    }
    {
        auto options = Kept<BifurcationOptions>();
        commands.push_back({[=](CLI::App& app) { return AddBifurcationCommand(app, *options); },
                            [=] { return HasExtension(options->output, ".png"); },
                            [=](const PaintCommands& module, int argc, char** argv) {
                                return module.bifurcation(*options, argc, argv);
                            },
                            [=] { return RunGuarded(options->output, [&] { return RunBifurcationCsv(*options); }); }});
    }
    return commands;
}

} // namespace

int main(int argc, char** argv)
{
    // Past a file-size limit a write fails with EFBIG, which every writer
    // reports as it reports a full disk, instead of the process being killed
    // with a temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);

    CLI::App app{"Whorlan command-line companion: compute phyllotaxis patterns without a window."};
    app.name("whorlan-cli");
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("whorlan-cli ") + WHORLAN_VERSION, "Print the version and exit");
    app.footer(EXIT_STATUS_HELP);

    const std::vector<Command> commands = Commands();
    std::vector<CLI::App*> parsers;
    for (const Command& command : commands) {
        CLI::App* parser = command.add(app);
        parser->footer(EXIT_STATUS_HELP);
        for (CLI::App* model : parser->get_subcommands({}))
            model->footer(EXIT_STATUS_HELP);
        parsers.push_back(parser);
    }

    if (const std::string problem =
            CheckOptionValues(app, std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
        !problem.empty())
        return BadUsage(problem);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return EXIT_DONE;
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            // --help on a subcommand.
            return app.exit(error);
        }
        return BadUsage(error.what());
    }

    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (!parsers[i]->parsed())
            continue;
        const Command& command = commands[i];
        // The painting commands run in their module, which guards its own
        // run; the others start without loading it.
        if (command.paints && command.paints()) {
            const PaintCommands* paint = LoadedPaintCommands();
            if (!paint)
                return Failed(LoadedPaintCommandsProblem());
            return command.paint(*paint, argc, argv);
        }
        return command.run();
    }
    return BadUsage("no command given");
}
