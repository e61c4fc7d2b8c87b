#include "PatternImage.h"

#include "export/MessageText.h"
#include "export/OutputFile.h"
#include "export/qt/SinkDevice.h"
#include "render/DrawingResources.h"
#include "render/FractionControl.h"
#include "render/PatternPlot.h"
#include "render/qt/QtDrawSurface.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <new>

namespace {

void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg || type == QtCriticalMsg)
        std::cerr << "whorlan: " << message.toStdString() << '\n';
}

void Paint(QPainter& painter, StillView& still, CFractionControl& control)
{
    static const CDrawingResources resources;
    CQtDrawSurface surface(painter);
    PaintPatternPlot(surface, still.view, still.pattern, resources, &control);
}

// Puts the picture into `device`; false when it cannot be made or written.
bool WriteImage(PictureFormat format, QIODevice& device, StillView& still, CFractionControl& control)
{
    try {
        return WritePatternPicture(format, device, still.view.m_rcClient.Width(), still.view.m_rcClient.Height(),
                                   [&](QPainter& painter) { Paint(painter, still, control); });
    } catch (const std::bad_alloc&) {
        return false;
    }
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

std::string WritePatternImage(const StillPatternSettings& settings, const StillViewDrawing& options,
                              PictureFormat format, const std::string& path)
{
    CFractionControl control;
    const auto still = BuildStillView(settings, options, control);
    return WritePictureFile(path, [&](QIODevice& device) { return WriteImage(format, device, *still, control); });
}

std::string WritePictureFile(const std::string& path, const std::function<bool(QIODevice&)>& write)
{
    COutputFile out(path);
    if (!out.Open())
        return out.ErrorMessage();
    CSinkDevice device(out);
    device.open(QIODevice::WriteOnly);
    const bool written = write(device);
    device.close();
    if (out.Failed())
        return out.ErrorMessage();
    if (!written) {
        out.Discard();
        return "Could not write " + DoubleQuoted(path) + ": the picture could not be made (not enough memory?)";
    }
    if (!out.Commit())
        return out.ErrorMessage();
    return {};
}

QByteArray PatternPng(const StillPatternSettings& settings, const StillViewDrawing& options)
{
    CFractionControl control;
    const auto still = BuildStillView(settings, options, control);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!WriteImage(PictureFormat::Png, buffer, *still, control))
        return {};
    return bytes;
}
