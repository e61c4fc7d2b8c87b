#include "PatternImage.h"

#include "model/WhorlanModel.h"
#include "render/DrawingResources.h"
#include "render/FractionControl.h"
#include "render/PatternPlot.h"
#include "render/qt/QtDrawSurface.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>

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

void Paint(QPainter& painter, CWhorlanModel& model, CFractionControl& control)
{
    static const CDrawingResources resources;
    CQtDrawSurface surface(painter);
    PaintPatternPlot(surface, model, resources, &control);
}

// Puts the picture into `device`; false when it cannot be made or written.
bool WriteImage(PictureFormat format, QIODevice& device, CWhorlanModel& model, CFractionControl& control)
{
    try {
        return WritePatternPicture(format, device, model.m_rcClient.Width(), model.m_rcClient.Height(),
                                   [&](QPainter& painter) { Paint(painter, model, control); });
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

QString WritePatternImage(const StillPatternSettings& settings, const StillViewDrawing& options, PictureFormat format,
                          const QString& path)
{
    CFractionControl control;
    const auto model = BuildStillView(settings, options, control);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return "cannot write '" + path + "': " + file.errorString();
    if (!WriteImage(format, file, *model, control) || !file.commit()) {
        file.cancelWriting();
        return "could not write '" + path + "': " + file.errorString();
    }
    return {};
}

QByteArray PatternPng(const StillPatternSettings& settings, const StillViewDrawing& options)
{
    CFractionControl control;
    const auto model = BuildStillView(settings, options, control);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!WriteImage(PictureFormat::Png, buffer, *model, control))
        return {};
    return bytes;
}
