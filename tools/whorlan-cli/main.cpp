// whorlan-cli: the pattern computations of Whorlan without a window.

#include "AnalyzeCommand.h"
#include "BifurcationCommand.h"
#include "CommandStatus.h"
#include "DensityCommand.h"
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

    PatternOptions lociOptions;
    auto* loci = app.add_subcommand("loci", "Compute one pattern and print its loci");
    AddPatternOptions(*loci, lociOptions);
    AddModelUnitOptions(*loci, lociOptions, {});
    AddFormatOption(*loci, lociOptions);

    PatternOptions densityOptions;
    int samples = 200;
    auto* density = app.add_subcommand("density", "Sample the density of space of one pattern");
    AddPatternOptions(*density, densityOptions);
    AddModelUnitOptions(*density, densityOptions, {});
    AddFormatOption(*density, densityOptions);
    AddIntegerOption(*density, "--samples", samples, "Number of density samples", MIN_DENSITY_SAMPLE_COUNT,
                     MAX_DENSITY_SAMPLES);

    PatternOptions renderPattern;
    RenderOptions renderOptions;
    auto* render = app.add_subcommand("render", "Paint the view of one pattern into a PNG, SVG or PDF file");
    AddPatternOptions(*render, renderPattern);
    AddRenderOptions(*render, renderOptions);
    AddModelUnitOptions(*render, renderPattern, {"--samples", "--percent", "--prime"});
    render->add_flag("--parastichies", renderOptions.parastichies,
                     "Draw the outer annulus' two parastichy families over the pattern, with a key");

    PatternOptions printPattern;
    RenderOptions printRender;
    PrintOptions printOptions;
    auto* print = app.add_subcommand("print", "Print the pattern as a square of N inches, tiled over PDF pages");
    AddPatternOptions(*print, printPattern);
    AddPrintOptions(*print, printOptions, printRender);

    SurfaceOptions surfaceOptions;
    auto* surface = app.add_subcommand("surface", "Sweep both separations over a grid and write a surface-plot file");
    AddSurfaceOptions(*surface, surfaceOptions);

    PatternOptions analyzePattern;
    AnalyzeOptions analyzeOptions;
    auto* analyze = app.add_subcommand("analyze",
                                       "Parastichy numbers, continued fraction, lattice, packing and Voronoi cells of "
                                       "one pattern or of measured points");
    AddPatternOptions(*analyze, analyzePattern);
    AddModelUnitOptions(*analyze, analyzePattern, {});
    AddAnalyzeOptions(*analyze, analyzeOptions);

    PhaseMapOptions phaseMapOptions;
    auto* phaseMap = app.add_subcommand(
        "phase-map", "The outer contact parastichy pair over a grid of both separations, as a PNG or CSV file");
    AddPhaseMapOptions(*phaseMap, phaseMapOptions);

    GrowOptions growOptions;
    auto* grow = AddGrowCommand(app, growOptions);
    BifurcationOptions bifurcationOptions;
    auto* bifurcation = AddBifurcationCommand(app, bifurcationOptions);

    for (CLI::App* command : {loci, density, render, print, surface, analyze, phaseMap, grow, bifurcation})
        command->footer(EXIT_STATUS_HELP);
    for (CLI::App* model : grow->get_subcommands({}))
        model->footer(EXIT_STATUS_HELP);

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

    // Pictures of grown patterns are painted by the module too.
    std::string growProblem;
    const bool growPicture = grow->parsed() && GrowWritesPicture(growOptions, growProblem);
    const bool bifurcationPicture = bifurcation->parsed() && HasExtension(bifurcationOptions.output, ".png");

    const bool analyzePicture = analyze->parsed() && !analyzeOptions.picture.empty();

    // The painting commands run in their module, which guards its own run.
    if (render->parsed() || print->parsed() || phaseMap->parsed() || analyzePicture || growPicture ||
        bifurcationPicture) {
        const PaintCommands* paint = LoadedPaintCommands();
        if (!paint)
            return Failed(LoadedPaintCommandsProblem());
        if (render->parsed())
            return paint->render(renderPattern, renderOptions, argc, argv);
        if (print->parsed())
            return paint->print(printPattern, printRender, printOptions, argc, argv);
        if (analyzePicture)
            return paint->analyze(analyzePattern, analyzeOptions, argc, argv);
        if (growPicture)
            return paint->grow(growOptions, argc, argv);
        if (bifurcationPicture)
            return paint->bifurcation(bifurcationOptions, argc, argv);
        return paint->phaseMap(phaseMapOptions, argc, argv);
    }
    if (grow->parsed())
        return RunGuarded(growOptions.output, [&] { return RunGrow(growOptions); });
    if (bifurcation->parsed())
        return RunGuarded(bifurcationOptions.output, [&] { return RunBifurcationCsv(bifurcationOptions); });
    return RunGuarded("", [&] {
        if (surface->parsed())
            return RunSurface(surfaceOptions);
        if (analyze->parsed())
            return RunAnalyze(analyzePattern, analyzeOptions);
        if (loci->parsed())
            return PrintData(lociOptions, false, 0);
        return PrintData(densityOptions, true, samples);
    });
}
