#include "PrintCommand.h"

#include "HeadlessView.h"

#include "model/WhorlanModel.h"
#include "render/DrawingResources.h"
#include "render/FractionControl.h"
#include "render/PatternPlot.h"
#include "render/qt/PrinterPages.h"
#include "render/qt/QtDrawSurface.h"

#include <CLI/CLI.hpp>

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

constexpr int EXIT_USAGE = 2;

// The sides the program's size dialog accepts, in inches.
constexpr int MIN_INCHES = 1;
constexpr int MAX_INCHES = 100;
// From a coarse dot-matrix printer to a fine photo printer.
constexpr int MIN_DPI = 72;
constexpr int MAX_DPI = 2400;

// The standard sheet called `name` (A4, Letter, Legal, A3, ...: Qt's page
// size keys, in any case); false when there is none of that name.
bool FindPageSize(const std::string& name, QPageSize::PageSizeId& id)
{
    const QString wanted = QString::fromStdString(name);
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

const CLI::Validator KnownPageSize(
    [](std::string& text) -> std::string {
        QPageSize::PageSizeId id;
        if (!FindPageSize(text, id))
            return "'" + text + "' is not a known page size (e.g. A4, A3, Letter, Legal)";
        return {};
    },
    "SIZE");

bool HasPdfExtension(const std::string& path)
{
    return QString::fromStdString(path).endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

// Every printed page on `writer`, which is started: the square's page p at
// its place, sheet after sheet.
void PrintPages(QPdfWriter& writer, QPainter& painter, CWhorlanModel& model, CFractionControl* control)
{
    static const CDrawingResources resources;
    for (int page = 1; page <= model.m_nPageCount; ++page) {
        if (page > 1)
            writer.newPage();
        model.SetPageOffsets(page);
        CQtDrawSurface surface(painter);
        PaintPatternPlot(surface, model, resources, control);
    }
}

} // namespace

void AddPrintOptions(CLI::App& command, PrintOptions& print, RenderOptions& render)
{
    command.add_option("--inches", print.inches, "Width and height of the printed image in inches")
        ->required()
        ->check(CLI::Range(MIN_INCHES, MAX_INCHES));
    command.add_option("--dpi", print.dpi, "Printer pixels per inch; one pattern pixel is one printer pixel")
        ->check(CLI::Range(MIN_DPI, MAX_DPI))
        ->capture_default_str();
    command.add_option("--page-size", print.pageSize, "Sheet the image is tiled over: A4, A3, Letter, Legal, ...")
        ->check(KnownPageSize)
        ->capture_default_str();
    AddRenderOptions(command, render);
    command.get_option("--output")->description("Output PDF file, one page per printed page");
}

int RunPrint(const PatternOptions& pattern, const RenderOptions& render, const PrintOptions& print, int argc,
             char** argv)
{
    if (!HasPdfExtension(render.output)) {
        std::cerr << "whorlan-cli: --output: '" << render.output << "' must be a .pdf file\n";
        return EXIT_USAGE;
    }
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    FindPageSize(print.pageSize, pageSize); // checked when the options were read

    // Fonts need a GUI application; no display is needed.
    const auto app = StartHeadlessGui(argc, argv);

    // The view as it stands on screen before printing.
    CFractionControl control;
    const auto model = BuildStillView(pattern, render, control);
    model->m_nPrintInches = print.inches;

    QSaveFile file(QString::fromStdString(render.output));
    if (!file.open(QIODevice::WriteOnly)) {
        std::cerr << "whorlan-cli: cannot write '" << render.output << "': " << file.errorString().toStdString()
                  << '\n';
        return EXIT_USAGE;
    }

    // A PDF sheet has no unprintable border: the whole sheet is the page.
    QPdfWriter writer(&file);
    writer.setResolution(print.dpi);
    writer.setPageLayout(QPageLayout(QPageSize(pageSize), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setTitle(QStringLiteral("Whorlan pattern"));

    // The printing steps of the program without its dialogs: the pages of
    // the sheet, the printed square as the working area, the pattern laid
    // out in it.
    MeasurePrinterPages(*model, writer);
    model->EnterPrintingMode();
    model->ComputeLoci();

    QPainter painter;
    bool written = painter.begin(&writer);
    if (written) {
        PrintPages(writer, painter, *model, &control);
        written = painter.end();
    }
    if (!written || !file.commit()) {
        file.cancelWriting();
        std::cerr << "whorlan-cli: could not write '" << render.output << "': " << file.errorString().toStdString()
                  << '\n';
        return EXIT_USAGE;
    }
    return 0;
}
