// `render`: the view of one pattern painted into a PNG, SVG or PDF file.

#include "RenderCommand.h"

#include "CommandStatus.h"
#include "HeadlessView.h"
#include "OutputDevice.h"
#include "OutputOption.h"

#include "analysis/PatternAnalysis.h"
#include "export/MessageText.h"
#include "model/InputLimits.h"
#include "render/DrawingResources.h"
#include "render/FractionControl.h"
#include "render/ParastichyOverlay.h"
#include "render/PatternPlot.h"
#include "render/StillView.h"
#include "render/qt/PatternPicture.h"
#include "render/qt/QtDrawSurface.h"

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

void Paint(QPainter& painter, StillView& still, CFractionControl* control, const Overlay& overlay)
{
    static const CDrawingResources resources;
    static const CParastichyStyle style;
    CQtDrawSurface surface(painter);
    PaintPatternPlot(surface, still.view, still.pattern, resources, control);
    if (overlay.show)
        PaintParastichyOverlay(surface, still.pattern, overlay.pair.m, overlay.pair.n, PatternArea(still.view), style);
}

} // namespace

int RunRender(const PatternOptions& pattern, const RenderOptions& render, int argc, char** argv)
{
    PictureFormat format;
    if (!FormatOf(render.output, format))
        return BadUsage("--output: " + SingleQuoted(render.output) +
                        " has an unknown extension (use .png, .svg or .pdf)");
    if (std::string problem = CheckPictureSize(pattern, MAX_IMAGE_PIXELS, "a picture"); !problem.empty())
        return BadUsage(problem);

    // Fonts need a GUI application; no display is needed for any format.
    const auto app = StartHeadlessGui(argc, argv);
    CFractionControl control;
    const auto still = BuildStillView(StillSettings(pattern), StillDrawing(render), control);
    Overlay overlay;
    overlay.show = render.parastichies;
    if (overlay.show)
        overlay.pair = AnalysePattern(still->pattern, DEFAULT_ANNULI).OuterPair();

    return WriteOutputFile(render.output, [&](QIODevice& device) {
        return WritePatternPicture(format, device, still->view.m_rcClient.Width(), still->view.m_rcClient.Height(),
                                   [&](QPainter& painter) { Paint(painter, *still, &control, overlay); });
    });
}
