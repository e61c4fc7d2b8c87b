// The About box: caption, texts, the placement of its controls in pixels
// from dialog units, and how it ends.

#include "app/AboutDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class AboutDlgTest : public QObject
{
    Q_OBJECT

private slots:
    void dialogUnitsRoundToTheNearestPixel_data();
    void dialogUnitsRoundToTheNearestPixel();
    void showsCaptionAndTexts();
    void controlsSitWhereTheTemplatePutsThem_data();
    void controlsSitWhereTheTemplatePutsThem();
    void okOrTheCloseBoxEndsIt_data();
    void okOrTheCloseBoxEndsIt();
};

void AboutDlgTest::dialogUnitsRoundToTheNearestPixel_data()
{
    QTest::addColumn<QRect>("units");
    QTest::addColumn<QRect>("pixels");
    // Halves round up: 57 x 1.5 = 85.5, 28 x 1.625 = 45.5, 119 x 1.5 = 178.5.
    QTest::newRow("notice") << QRect(57, 28, 119, 8) << QRect(86, 46, 179, 13);
    // Each value on its own, not through the far edges: 65 + 14 units would
    // give a height of 22 pixels, not 23.
    QTest::newRow("edit of the form") << QRect(129, 65, 22, 14) << QRect(194, 106, 33, 23);
    QTest::newRow("button of the form") << QRect(102, 11, 16, 16) << QRect(153, 18, 24, 26);
    QTest::newRow("slider of the form") << QRect(157, 15, 172, 11) << QRect(236, 24, 258, 18);
    QTest::newRow("whole form") << QRect(0, 0, 418, 295) << QRect(0, 0, 627, 479);
}

void AboutDlgTest::dialogUnitsRoundToTheNearestPixel()
{
    QFETCH(QRect, units);
    QFETCH(QRect, pixels);
    QCOMPARE(CAboutDlg::MapDialogRect(units.x(), units.y(), units.width(), units.height()), pixels);
}

void AboutDlgTest::showsCaptionAndTexts()
{
    CAboutDlg dialog;
    QCOMPARE(dialog.windowTitle(), QString(" About Whorlan"));
    QCOMPARE(dialog.findChild<QLabel*>("program")->text(), QString("Whorlan:   Botanical spatial arrangement"));
    const QString notice = dialog.findChild<QLabel*>("notice")->text();
    QVERIFY2(notice.contains("2002") && notice.contains("Whorlan"), qPrintable(notice));
    auto* ok = dialog.findChild<QPushButton*>("ok");
    QCOMPARE(ok->text(), QString("OK"));
    QVERIFY(ok->isDefault());
    const QPixmap icon = dialog.findChild<QLabel*>("icon")->pixmap();
    QCOMPARE(icon.size(), QSize(32, 32));
    // The application icon: its corner shows the grey ground.
    QCOMPARE(icon.toImage().pixel(0, 0), qRgb(192, 192, 192));
}

void AboutDlgTest::controlsSitWhereTheTemplatePutsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("fitsItsText");
    // The icon keeps its own 32 x 32 size at the corner (18, 17) units.
    QTest::newRow("icon") << "icon" << QRect(27, 28, 32, 32) << false;
    // A text keeps its corner and grows where the face needs more room.
    QTest::newRow("program") << "program" << QRect(86, 24, 201, 13) << true;
    QTest::newRow("notice") << "notice" << QRect(86, 46, 179, 13) << true;
    QTest::newRow("ok") << "ok" << QRect(309, 36, 75, 23) << false;
}

void AboutDlgTest::controlsSitWhereTheTemplatePutsThem()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, fitsItsText);
    CAboutDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // 280 x 55 units, and the user cannot resize it.
    QCOMPARE(dialog.size(), QSize(420, 89));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());

    const QWidget* control = dialog.findChild<QWidget*>(name);
    if (!fitsItsText) {
        QCOMPARE(control->geometry(), geometry);
        return;
    }
    QCOMPARE(control->pos(), geometry.topLeft());
    QCOMPARE(control->size(), geometry.size().expandedTo(control->sizeHint()));
    QVERIFY(control->geometry().right() < dialog.width());
}

void AboutDlgTest::okOrTheCloseBoxEndsIt_data()
{
    QTest::addColumn<bool>("useOk");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << true << int(QDialog::Accepted);
    QTest::newRow("close box") << false << int(QDialog::Rejected);
}

void AboutDlgTest::okOrTheCloseBoxEndsIt()
{
    QFETCH(bool, useOk);
    QFETCH(int, result);
    CAboutDlg dialog;
    QTimer::singleShot(0, &dialog, [&dialog, useOk] {
        if (useOk)
            dialog.findChild<QPushButton*>("ok")->click();
        else
            dialog.close();
    });
    // A safety net so that a dialog that does not end fails instead of
    // hanging the suite.
    QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(-1); });
    QCOMPARE(dialog.exec(), result);
}

QTEST_MAIN(AboutDlgTest)
#include "AboutDlgTest.moc"
