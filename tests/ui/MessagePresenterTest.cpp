// The program's message box as the user sees it.

#include "ui/MessagePresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

// Opens the real message box and inspects it from a timer, since ShowExclamationBox blocks until
// the box is closed. The timer copies the box's properties into locals and clicks OK, and the
// comparisons follow once the call has returned.
class MessagePresenterTest : public QObject
{
    Q_OBJECT

private slots:
    void warningCaptionedWithTheProgramsName()
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        const QString text = QStringLiteral("Please enter a number.");
        QString title, shownText;
        QMessageBox::StandardButtons buttons;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            icon = box->icon();
            title = box->windowTitle();
            shownText = box->text();
            buttons = box->standardButtons();
            box->button(QMessageBox::Ok)->click();
        });
        // Closes whatever modal dialog is still open after five seconds, so a box the first timer
        // missed cannot hang the run; icon then stays NoIcon and the test fails.
        QTimer::singleShot(5000, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        });
        ShowExclamationBox(nullptr, text);
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(title, "Whorlan");
        QCOMPARE(shownText, text);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
};

QTEST_MAIN(MessagePresenterTest)
#include "MessagePresenterTest.moc"
