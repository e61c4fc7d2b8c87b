#include "app/WhorlanApp.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);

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
