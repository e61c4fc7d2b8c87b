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
#include "render/qt/QtDrawSurface.h"

#include <CLI/CLI.hpp>

#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <memory>
#include <new>

namespace {

enum class Format { Png, Svg, Pdf };

bool FormatOf(const std::string& path, Format& format)
{
    if (HasExtension(path, ".png"))
        format = Format::Png;
    else if (HasExtension(path, ".svg"))
        format = Format::Svg;
    else if (HasExtension(path, ".pdf"))
        format = Format::Pdf;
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

// Puts the picture into `device`; false when the format's writer fails.
bool WriteImage(Format format, QIODevice& device, CWhorlanModel& model, CFractionControl* control,
                const Overlay& overlay)
{
    const int width = model.m_rcClient.Width();
    const int height = model.m_rcClient.Height();
    switch (format) {
    case Format::Png: {
        QImage image(width, height, QImage::Format_RGB32);
        if (image.isNull())
            throw std::bad_alloc();
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            Paint(painter, model, control, overlay);
        }
        return image.save(&device, "PNG");
    }
    case Format::Svg: {
        QSvgGenerator generator;
        generator.setOutputDevice(&device);
        generator.setSize(QSize(width, height));
        generator.setViewBox(QRect(0, 0, width, height));
        generator.setTitle("Whorlan pattern");
        QPainter painter;
        if (!painter.begin(&generator))
            return false;
        Paint(painter, model, control, overlay);
        return painter.end();
    }
    case Format::Pdf: {
        // One point a pixel: the page is exactly the client area.
        QPdfWriter writer(&device);
        writer.setResolution(72);
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(width, height), QPageSize::Point), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        writer.setTitle("Whorlan pattern");
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        Paint(painter, model, control, overlay);
        return painter.end();
    }
    }
    return false;
}

} // namespace

std::string CheckPictureSize(const PatternOptions& pattern, long long maxPixels, const char* what)
{
    if (static_cast<long long>(pattern.width) * pattern.height <= maxPixels)
        return {};
    return "--size: " + std::to_string(pattern.width) + "x" + std::to_string(pattern.height) + " is too large for " +
           what + " (at most " + std::to_string(maxPixels) + " pixels, width x height)";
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
    Format format;
    if (!FormatOf(render.output, format))
        return BadUsage("--output: '" + render.output + "' has an unknown extension (use .png, .svg or .pdf)");
    if (std::string problem = CheckPictureSize(pattern, MAX_IMAGE_PIXELS, "a picture"); !problem.empty())
        return BadUsage(problem);

    // Fonts need a GUI application; no display is needed for any format.
    const auto app = StartHeadlessGui(argc, argv);
    CFractionControl control;
    const auto model = BuildStillView(pattern, render, control);
    Overlay overlay;
    overlay.show = render.parastichies;
    if (overlay.show)
        overlay.pair = AnalysePattern(*model, DEFAULT_ANNULI).OuterPair();

    return WriteOutputFile(render.output,
                           [&](QIODevice& device) { return WriteImage(format, device, *model, &control, overlay); });
}
