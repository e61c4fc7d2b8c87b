#include "RenderCommand.h"

#include "CommandStatus.h"
#include "HeadlessView.h"
#include "NumberOptions.h"
#include "OutputDevice.h"
#include "OutputOption.h"

#include "model/InputLimits.h"
#include "analysis/PatternAnalysis.h"
#include "model/WhorlanModel.h"
#include "render/DrawingResources.h"
#include "render/FractionControl.h"
#include "render/ParastichyOverlay.h"
#include "render/PatternPlot.h"
#include "render/StillView.h"
#include "render/qt/PatternPicture.h"
#include "render/qt/QtDrawSurface.h"

#include <CLI/CLI.hpp>

#include <QGuiApplication>
#include <QPainter>

#include <memory>

namespace {

bool FormatOf(const std::string& path, PictureFormat& format)
{
    if (HasExtension(path, ".png"))
        format = PictureFormat::Png;
    else if (HasExtension(path, ".svg"))
        format = PictureFormat::Svg;
    else if (HasExtension(path, ".pdf"))
        format = PictureFormat::Pdf;
    else
        return false;
    return true;
}

// The parastichy pair drawn over the pattern; none is drawn while `show`
// is false.
struct Overlay
{
    bool show = false;
    ParastichyPair pair;
};

void Paint(QPainter& painter, CWhorlanModel& model, CFractionControl* control, const Overlay& overlay)
{
    static const CDrawingResources resources;
    static const CParastichyStyle style;
    CQtDrawSurface surface(painter);
    PaintPatternPlot(surface, model, resources, control);
    if (overlay.show)
        PaintParastichyOverlay(surface, model, overlay.pair.m, overlay.pair.n, PatternArea(model), style);
}

} // namespace

std::string CheckPictureSize(const PatternOptions& pattern, long long maxPixels, const char* what)
{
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

int RunRender(const PatternOptions& pattern, const RenderOptions& render, int argc, char** argv)
{
    PictureFormat format;
    if (!FormatOf(render.output, format))
        return BadUsage("--output: '" + render.output + "' has an unknown extension (use .png, .svg or .pdf)");
    if (std::string problem = CheckPictureSize(pattern, MAX_IMAGE_PIXELS, "a picture"); !problem.empty())
        return BadUsage(problem);

    // Fonts need a GUI application; no display is needed for any format.
    const auto app = StartHeadlessGui(argc, argv);
    CFractionControl control;
    const auto model = BuildStillView(StillSettings(pattern), StillDrawing(render), control);
    Overlay overlay;
    overlay.show = render.parastichies;
    if (overlay.show)
        overlay.pair = AnalysePattern(*model, DEFAULT_ANNULI).OuterPair();

    return WriteOutputFile(render.output, [&](QIODevice& device) {
        return WritePatternPicture(format, device, model->m_rcClient.Width(), model->m_rcClient.Height(),
                                   [&](QPainter& painter) { Paint(painter, *model, &control, overlay); });
    });
}
