// `print`: the pattern printed as a square of N inches, tiled over PDF pages.

#include "PrintCommand.h"

#include "CommandStatus.h"
#include "HeadlessView.h"
#include "OutputDevice.h"
#include "OutputOption.h"
#include "RenderCommand.h"

#include "model/InputLimits.h"
#include "model/ViewState.h"
#include "render/DrawingResources.h"
#include "render/FractionControl.h"
#include "render/PatternPlot.h"
#include "render/StillView.h"
#include "render/qt/PrinterPages.h"
#include "render/qt/QtDrawSurface.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

namespace {

// The standard sheet called `name` (A4, Letter, Legal, A3, ...: Qt's page
// size keys, in any case); false when there is none of that name.
bool FindPageSize(const std::string& name, QPageSize::PageSizeId& id)
{
    const QString wanted = QString::fromStdString(name).trimmed();
    for (int i = 0; i <= static_cast<int>(QPageSize::LastPageSize); ++i) {
        const auto candidate = static_cast<QPageSize::PageSizeId>(i);
        if (candidate == QPageSize::Custom)
            continue;
        if (QPageSize::key(candidate).compare(wanted, Qt::CaseInsensitive) == 0) {
            id = candidate;
            return true;
        }
    }
    return false;
}

// A PDF sheet has no unprintable border: the whole sheet is the page.
QPageLayout SheetLayout(QPageSize::PageSizeId pageSize)
{
    return QPageLayout(QPageSize(pageSize), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// The pages the printed square is cut into on this sheet at this
// resolution, counted as the program counts them when it prints.
int CountPrintedPages(const PrintOptions& print, QPageSize::PageSizeId pageSize)
{
    const QRect page = SheetLayout(pageSize).paintRectPixels(print.dpi);
    CViewState model;
    model.m_nPrintInches = print.inches;
    model.m_nPrinterDpi = print.dpi;
    model.m_nPageWidth = page.width();
    model.m_nPageHeight = page.height();
    return model.CountPages();
}

// Every printed page on `writer`, which is started: the square's page p at
// its place, sheet after sheet.
void PrintPages(QPdfWriter& writer, QPainter& painter, StillView& still, CFractionControl* control)
{
    static const CDrawingResources resources;
    CViewState& view = still.view;
    for (int page = 1; page <= view.m_nPageCount; ++page) {
        if (page > 1)
            writer.newPage();
        view.SetPageOffsets(page);
        painter.save();
        ClipToPage(painter, view);
        {
            CQtDrawSurface surface(painter);
            PaintPatternPlot(surface, view, still.pattern, resources, control);
        }
        painter.restore();
    }
}

} // namespace

bool IsKnownPageSize(const std::string& name)
{
    QPageSize::PageSizeId id;
    return FindPageSize(name, id);
}

int RunPrint(const PatternOptions& pattern, const RenderOptions& render, const PrintOptions& print, int argc,
             char** argv)
{
    if (!HasExtension(render.output, ".pdf"))
        return BadUsage("--output: '" + render.output + "' must be a .pdf file");
    if (std::string problem = CheckPictureSize(pattern, MAX_PRINT_VIEW_PIXELS, "printing"); !problem.empty())
        return BadUsage(problem);
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    FindPageSize(print.pageSize, pageSize); // checked when the options were read
    if (const int pages = CountPrintedPages(print, pageSize); pages > MAX_PRINT_PAGES)
        return BadUsage("--inches: a square of " + std::to_string(print.inches) + " inches at " +
                        std::to_string(print.dpi) + " dpi takes " + std::to_string(pages) + " " + print.pageSize +
                        " sheets (at most " + std::to_string(MAX_PRINT_PAGES) + ")");

    // Fonts need a GUI application; no display is needed.
    const auto app = StartHeadlessGui(argc, argv);

    // The view as it stands on screen before printing.
    CFractionControl control;
    const auto still = BuildStillView(StillSettings(pattern), StillDrawing(render), control);
    still->view.m_nPrintInches = print.inches;

    return WriteOutputFile(render.output, [&](QIODevice& device) {
        QPdfWriter writer(&device);
        writer.setResolution(print.dpi);
        writer.setPageLayout(SheetLayout(pageSize));
        writer.setTitle(QStringLiteral("Whorlan pattern"));

        // The printing steps of the program without its dialogs: the pages
        // of the sheet, the printed square as the working area, the pattern
        // laid out in it for the separations asked for.
        MeasurePrinterPages(still->view, writer);
        still->view.EnterPrintingMode();
        still->Recompute();

        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        PrintPages(writer, painter, *still, &control);
        return painter.end();
    });
}
