#include "PatternImage.h"

#include "model/WhorlanModel.h"
#include "render/DrawingResources.h"
#include "render/FractionControl.h"
#include "render/PatternPlot.h"
#include "render/qt/QtDrawSurface.h"

#include <QBuffer>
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

void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg || type == QtCriticalMsg)
        std::cerr << "whorlan: " << message.toStdString() << '\n';
}

// The view as it stands on screen: the display switches, the pattern
// computed for the separations, the density graph sampled as a still view
// samples it, and the fraction selector laid out and placed as the size
// handler builds it.
std::unique_ptr<CWhorlanModel> BuildStillView(const PatternSpec& spec, const DrawingOptions& options,
                                              CFractionControl& control)
{
    auto model = std::make_unique<CWhorlanModel>();
    model->m_bNumberLoci = options.numbers;
    model->m_bConnectLoci = options.connect >= 0;
    if (options.connect >= 0)
        model->m_nConnectInterval = options.connect;
    model->m_bShowBonds = options.bonds;
    model->m_nDensitySamples = options.samples;
    model->m_nPercentLociGraphed = options.percent;
    model->m_bPrimeDenominators = options.prime;
    ComputePattern(spec, *model);
    model->m_bSweepOverride = false;

    const ViewLayout layout = ComputeViewLayout(*model, spec.width, spec.height);
    int totalWidth = 0;
    int totalHeight = 0;
    if (control.Layout(layout.panelWidth, layout.patternHeight, 4, 2, model->m_bPrimeDenominators, totalWidth,
                       totalHeight))
        control.SetPosition(layout.selectorLeft, layout.selectorTop);
    return model;
}

void Paint(QPainter& painter, CWhorlanModel& model, CFractionControl& control)
{
    static const CDrawingResources resources;
    CQtDrawSurface surface(painter);
    PaintPatternPlot(surface, model, resources, &control);
}

bool WriteImage(ImageFormat format, QIODevice& device, CWhorlanModel& model, CFractionControl& control)
{
    const int width = model.m_rcClient.Width();
    const int height = model.m_rcClient.Height();
    switch (format) {
    case ImageFormat::Png: {
        QImage image(width, height, QImage::Format_RGB32);
        if (image.isNull())
            return false;
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            Paint(painter, model, control);
        }
        return image.save(&device, "PNG");
    }
    case ImageFormat::Svg: {
        QSvgGenerator generator;
        generator.setOutputDevice(&device);
        generator.setSize(QSize(width, height));
        generator.setViewBox(QRect(0, 0, width, height));
        generator.setTitle("Whorlan pattern");
        QPainter painter;
        if (!painter.begin(&generator))
            return false;
        Paint(painter, model, control);
        return painter.end();
    }
    case ImageFormat::Pdf: {
        // One point a pixel: the page is exactly the client area.
        QPdfWriter writer(&device);
        writer.setResolution(72);
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(width, height), QPageSize::Point), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        writer.setTitle("Whorlan pattern");
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        Paint(painter, model, control);
        return painter.end();
    }
    }
    return false;
}

} // namespace

bool EnsureGuiApplication()
{
    if (QCoreApplication::instance())
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(QuietQtMessages);
    // Qt keeps references to both for the application's lifetime, which is
    // the rest of the process: the application is never deleted, so that
    // nothing of Qt is torn down while the interpreter shuts down.
    static int argc = 1;
    static char name[] = "whorlan";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    return true;
}

QString WritePatternImage(const PatternSpec& spec, const DrawingOptions& options, ImageFormat format,
                          const QString& path)
{
    CFractionControl control;
    const auto model = BuildStillView(spec, options, control);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return "cannot write '" + path + "': " + file.errorString();
    if (!WriteImage(format, file, *model, control) || !file.commit()) {
        file.cancelWriting();
        return "could not write '" + path + "': " + file.errorString();
    }
    return {};
}

QByteArray PatternPng(const PatternSpec& spec, const DrawingOptions& options)
{
    CFractionControl control;
    const auto model = BuildStillView(spec, options, control);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!WriteImage(ImageFormat::Png, buffer, *model, control))
        return {};
    return bytes;
}
