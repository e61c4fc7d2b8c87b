// The printed-size dialog: its template and the check of its one field.

#include "ui/PrintSizeDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// IntegerRange(1, 100) gives "Please enter an integer between 1 and 100.", the text a whole number
// outside the range must bring up.
QString IntegerRange(int low, int high)
{
    return QStringLiteral("Please enter an integer between %1 and %2.").arg(low).arg(high);
}

} // namespace

// The dialog is shown rather than executed, so no test waits in a modal loop: a test types into
// the edit, calls OnOK() or clicks Cancel, and reads result() right after.
class PrintSizeDlgTest : public QObject
{
    Q_OBJECT

private slots:
    void sizeDialogHasTheTemplatesLayout()
    {
        CPrintSizeDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral(" Printed image size"));
        // 305 x 46 dialog units at 1.5 x 1.625 pixels a unit.
        QCOMPARE(dialog.size(), QSize(458, 75));
        auto* ok = qobject_cast<QPushButton*>(dialog.GetDlgItem(CTemplateDialog::IDC_OK));
        auto* cancel = qobject_cast<QPushButton*>(dialog.GetDlgItem(CTemplateDialog::IDC_CANCEL));
        QVERIFY(ok && cancel);
        QVERIFY(ok->isDefault());
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(ok->geometry(), QRect(372, 11, 75, 23));
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QCOMPARE(cancel->geometry(), QRect(372, 39, 75, 23));
        QLineEdit* edit = dialog.Edit(CPrintSizeDlg::IDC_PRINT_INCHES);
        QVERIFY(edit);
        QCOMPARE(edit->geometry(), QRect(198, 23, 89, 20));
        // findChildren returns the labels in child order, so the comparison below fails on an
        // added or reordered label as well as on a changed text.
        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
        QCOMPARE(texts, (QStringList{QStringLiteral("Width and height of printed image: "), QStringLiteral("inches")}));
    }

    // Qt Test runs sizeDialogChecksTheField() once per row. The message column stays empty for
    // accepted values, where the test asks for no message at all.
    void sizeDialogChecksTheField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        QTest::newRow("smallest") << "1" << true << QString();
        QTest::newRow("largest") << "100" << true << QString();
        QTest::newRow("zero") << "0" << false << IntegerRange(1, 100);
        QTest::newRow("one too many") << "101" << false << IntegerRange(1, 100);
        QTest::newRow("negative") << "-5" << false << IntegerRange(1, 100);
        // "-5" and "101" are whole numbers and fail on the range; from here on the text is no
        // whole number, which has its own message.
        QTest::newRow("not a number") << "seven" << false << QStringLiteral("Please enter an integer.");
        QTest::newRow("fraction") << "7.5" << false << QStringLiteral("Please enter an integer.");
        QTest::newRow("empty") << "" << false << QStringLiteral("Please enter an integer.");
    }

    void sizeDialogChecksTheField()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, message);

        CPrintSizeDlg dialog;
        // Set before show(), because the edit is expected to open with this value.
        dialog.m_nPrintInches = 7;
        QStringList messages;
        // Collects the text in place of a message box, which would otherwise wait for a click.
        dialog.m_messageBox = [&](QWidget*, const QString& text) { messages << text; };
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QLineEdit* edit = dialog.Edit(CPrintSizeDlg::IDC_PRINT_INCHES);
        QCOMPARE(edit->text(), QStringLiteral("7"));
        edit->setText(typed);
        dialog.OnOK();

        if (accepted) {
            QVERIFY(messages.isEmpty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.m_nPrintInches, typed.toInt());
        } else {
            QCOMPARE(messages, QStringList{message});
            QVERIFY(dialog.isVisible());
            // An open dialog has no final result yet, so the check is that it was not accepted.
            QVERIFY(dialog.result() != QDialog::Accepted);
            QCOMPARE(dialog.focusWidget(), edit);
            // The refused text is selected, so the next typing replaces it. In the "empty" row
            // both sides are empty.
            QCOMPARE(edit->selectedText(), typed);
        }
    }

    void sizeDialogCancelKeepsTheMember()
    {
        CPrintSizeDlg dialog;
        dialog.m_nPrintInches = 7;
        dialog.show();
        // 55 would pass the check, so a member still at 7 shows that Cancel stores nothing.
        dialog.Edit(CPrintSizeDlg::IDC_PRINT_INCHES)->setText(QStringLiteral("55"));
        qobject_cast<QPushButton*>(dialog.GetDlgItem(CTemplateDialog::IDC_CANCEL))->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.m_nPrintInches, 7);
    }
};

// Supplies main() with the QApplication that widgets need. The .moc include follows because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(PrintSizeDlgTest)
#include "PrintSizeDlgTest.moc"
