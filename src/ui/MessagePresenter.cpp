#include "ui/MessagePresenter.h"

#include <QMessageBox>

namespace {

const char* const APPLICATION_NAME = "Whorlan";

} // namespace

void ShowExclamationBox(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QString::fromLatin1(APPLICATION_NAME), text, QMessageBox::Ok, owner);
    box.exec();
}
