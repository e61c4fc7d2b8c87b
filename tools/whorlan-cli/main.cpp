// whorlan-cli: the pattern computations of Whorlan without a window.

#include "AnalyzeCommand.h"
#include "DensityCommand.h"
#include "LociCommand.h"
#include "PatternOptions.h"
#include "PhaseMapCommand.h"
#include "PrintCommand.h"
#include "RenderCommand.h"
#include "SurfaceCommand.h"
#include "model/WhorlanModel.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

namespace {

constexpr int EXIT_USAGE = 2;

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Whorlan command-line companion: compute phyllotaxis patterns without a window."};
    app.name("whorlan-cli");
    app.require_subcommand(1);

    PatternOptions lociOptions;
    auto* loci = app.add_subcommand("loci", "Compute one pattern and print its loci");
    AddPatternOptions(*loci, lociOptions);
    AddFormatOption(*loci, lociOptions);

    PatternOptions densityOptions;
    int samples = 200;
    auto* density = app.add_subcommand("density", "Sample the density of space of one pattern");
    AddPatternOptions(*density, densityOptions);
    AddFormatOption(*density, densityOptions);
    density->add_option("--samples", samples, "Number of density samples")
        ->check(CLI::Range(2, 1000))
        ->capture_default_str();

    PatternOptions renderPattern;
    RenderOptions renderOptions;
    auto* render = app.add_subcommand("render", "Paint the view of one pattern into a PNG, SVG or PDF file");
    AddPatternOptions(*render, renderPattern);
    AddRenderOptions(*render, renderOptions);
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
    auto* analyze = app.add_subcommand(
        "analyze", "Parastichy numbers, continued fraction, lattice and packing of one pattern");
    AddPatternOptions(*analyze, analyzePattern);
    AddAnalyzeOptions(*analyze, analyzeOptions);

    PhaseMapOptions phaseMapOptions;
    auto* phaseMap = app.add_subcommand(
        "phase-map", "The outer contact parastichy pair over a grid of both separations, as a PNG or CSV file");
    AddPhaseMapOptions(*phaseMap, phaseMapOptions);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            // --help on a subcommand.
            return app.exit(error);
        }
        std::cerr << "whorlan-cli: " << error.what() << '\n';
        return EXIT_USAGE;
    }

    if (render->parsed())
        return RunRender(renderPattern, renderOptions, argc, argv);
    if (print->parsed())
        return RunPrint(printPattern, printRender, printOptions, argc, argv);
    if (surface->parsed())
        return RunSurface(surfaceOptions);
    if (analyze->parsed())
        return RunAnalyze(analyzePattern, analyzeOptions);
    if (phaseMap->parsed())
        return RunPhaseMap(phaseMapOptions, argc, argv);

    auto model = std::make_unique<CWhorlanModel>();
    if (loci->parsed()) {
        ComputePattern(lociOptions, *model);
        if (lociOptions.format == "csv")
            WriteLociCsv(*model, std::cout);
        else
            WriteLociJson(*model, std::cout);
    } else if (density->parsed()) {
        ComputePattern(densityOptions, *model);
        SamplePatternDensity(*model, samples);
        if (densityOptions.format == "csv")
            WriteDensityCsv(*model, std::cout);
        else
            WriteDensityJson(*model, std::cout);
    }
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "whorlan-cli: could not write the output\n";
        return 1;
    }
    return 0;
}
