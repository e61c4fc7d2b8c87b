#include "app/InformationOptions.h"
#include "app/WhorlanApp.h"
#include "render/qt/VectorState.h"

#include <WhorlanVersion.h>

#include <QApplication>
#include <QMessageBox>

#include <iostream>

int main(int argc, char* argv[])
{
    if (const auto status =
            RunInformationOption(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), std::cout))
        return *status;

    // Ties the windows to the installed desktop entry and its icon (the
    // application id on Wayland).
    QGuiApplication::setDesktopFileName(QString::fromLatin1(WHORLAN_APP_ID));
    QApplication application(argc, argv);
    ClearUpperVectorState();

    // Declared after the QApplication so that its windows go first.
    CWhorlanApp theApp;
    QString error;
    if (!theApp.InitInstance(QCoreApplication::arguments(), &error)) {
        QMessageBox::critical(nullptr, QString::fromLatin1(CWhorlanApp::APP_NAME), error);
        theApp.ExitInstance();
        return 1;
    }

    const int status = QApplication::exec();
    theApp.ExitInstance();
    return status;
}
