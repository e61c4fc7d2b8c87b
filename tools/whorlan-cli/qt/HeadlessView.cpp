#include "HeadlessView.h"

#include "render/qt/VectorState.h"

#include <QGuiApplication>

#include <cstdlib>
#include <iostream>

namespace {

void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg || type == QtCriticalMsg)
        std::cerr << "whorlan-cli: " << message.toStdString() << '\n';
}

} // namespace

std::unique_ptr<QGuiApplication> StartHeadlessGui(int& argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(QuietQtMessages);
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    ClearUpperVectorState();
    return application;
}
