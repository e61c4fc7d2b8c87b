#include "RenderCommand.h"

#include "NumberOptions.h"
#include "OutputOption.h"

#include "model/InputLimits.h"
#include "model/PatternEngine.h"
#include "model/StillPattern.h"

#include <CLI/CLI.hpp>

std::string CheckPictureSize(const PatternOptions& options, long long maxPixels, const char* what)
{
    const StillPatternSettings& pattern = options.pattern;
    if (pattern.InModelUnits())
        return ModelUnitPictureProblem(pattern, pattern.count ? "--count" : "--extent", maxPixels, what);
    if (static_cast<long long>(pattern.width) * pattern.height <= maxPixels)
        return {};
    return "--size: " + std::to_string(pattern.width) + "x" + std::to_string(pattern.height) + " is too large for " +
           what + " (at most " + std::to_string(maxPixels) + " pixels, width x height)";
}

StillViewDrawing StillDrawing(const RenderOptions& options)
{
    StillViewDrawing drawing;
    drawing.numbers = options.numbers;
    drawing.connect = options.connect;
    drawing.bonds = !options.noBonds;
    drawing.samples = options.samples;
    drawing.percent = options.percent;
    drawing.prime = options.prime;
    return drawing;
}

void AddRenderOptions(CLI::App& command, RenderOptions& options)
{
    command.add_flag("--numbers", options.numbers, "Number the loci");
    AddIntegerOption(command, "--connect", options.connect, "Join every locus to the one N places later", 0,
                     MAX_LOCI - 1)
        ->default_str("");
    command.add_flag("--no-bonds", options.noBonds, "Hide the bonds of circle size limitation");
    AddIntegerOption(command, "--samples", options.samples, "Density samples of the density graph",
                     MIN_DENSITY_SAMPLE_COUNT, MAX_DENSITY_SAMPLES);
    AddIntegerOption(command, "--percent", options.percent, "Percent of loci in the radius graph", MIN_GRAPH_PERCENT,
                     MAX_GRAPH_PERCENT);
    command.add_flag("--prime", options.prime, "Prime denominators in the fraction panel");
    AddOutputOption(command, options.output,
                    "Output file: .png, .svg or .pdf; the picture (width x height) may have at most " +
                        std::to_string(MAX_IMAGE_PIXELS) + " pixels, e.g. 16384x16384")
        ->required();
}
