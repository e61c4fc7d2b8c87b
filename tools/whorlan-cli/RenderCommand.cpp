#include "RenderCommand.h"

#include "HeadlessView.h"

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
#include <QSaveFile>
#include <QSvgGenerator>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

constexpr int EXIT_USAGE = 2;
// Largest raster the renderer will allocate (4 bytes a pixel).
constexpr long long MAX_PIXELS = 16384LL * 16384LL;

enum class Format { Png, Svg, Pdf };

bool FormatOf(const std::string& path, Format& format)
{
    const QString lower = QString::fromStdString(path).toLower();
    if (lower.endsWith(".png"))
        format = Format::Png;
    else if (lower.endsWith(".svg"))
        format = Format::Svg;
    else if (lower.endsWith(".pdf"))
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

// Writes the picture into `file` (not yet committed); false when the format
// writer fails.
bool WriteImage(Format format, QSaveFile& file, CWhorlanModel& model, CFractionControl* control,
                const Overlay& overlay)
{
    const int width = model.m_rcClient.Width();
    const int height = model.m_rcClient.Height();
    switch (format) {
    case Format::Png: {
        QImage image(width, height, QImage::Format_RGB32);
        if (image.isNull())
            return false;
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            Paint(painter, model, control, overlay);
        }
        return image.save(&file, "PNG");
    }
    case Format::Svg: {
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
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
        QPdfWriter writer(&file);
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

void AddRenderOptions(CLI::App& command, RenderOptions& options)
{
    command.add_flag("--numbers", options.numbers, "Number the loci");
    command.add_option("--connect", options.connect, "Join every locus to the one N places later")
        ->check(CLI::Range(0, MAX_LOCI - 1));
    command.add_flag("--no-bonds", options.noBonds, "Hide the bonds of circle size limitation");
    command.add_option("--samples", options.samples, "Density samples of the density graph")
        ->check(CLI::Range(2, 1000))
        ->capture_default_str();
    command.add_option("--percent", options.percent, "Percent of loci in the radius graph")
        ->check(CLI::Range(1, 100))
        ->capture_default_str();
    command.add_flag("--prime", options.prime, "Prime denominators in the fraction panel");
    command.add_option("-o,--output", options.output, "Output file: .png, .svg or .pdf")->required();
}

int RunRender(const PatternOptions& pattern, const RenderOptions& render, int argc, char** argv)
{
    Format format;
    if (!FormatOf(render.output, format)) {
        std::cerr << "whorlan-cli: --output: '" << render.output
                  << "' has an unknown extension (use .png, .svg or .pdf)\n";
        return EXIT_USAGE;
    }
    if (format == Format::Png && static_cast<long long>(pattern.width) * pattern.height > MAX_PIXELS) {
        std::cerr << "whorlan-cli: --size: " << pattern.width << "x" << pattern.height << " is too large for a PNG\n";
        return EXIT_USAGE;
    }

    // Fonts need a GUI application; no display is needed for any format.
    const auto app = StartHeadlessGui(argc, argv);
    CFractionControl control;
    const auto model = BuildStillView(pattern, render, control);
    Overlay overlay;
    overlay.show = render.parastichies;
    if (overlay.show)
        overlay.pair = AnalysePattern(*model, DEFAULT_ANNULI).OuterPair();

    QSaveFile file(QString::fromStdString(render.output));
    if (!file.open(QIODevice::WriteOnly)) {
        std::cerr << "whorlan-cli: cannot write '" << render.output << "': " << file.errorString().toStdString()
                  << '\n';
        return EXIT_USAGE;
    }
    if (!WriteImage(format, file, *model, &control, overlay) || !file.commit()) {
        file.cancelWriting();
        std::cerr << "whorlan-cli: could not write '" << render.output << "': " << file.errorString().toStdString()
                  << '\n';
        return EXIT_USAGE;
    }
    return 0;
}
