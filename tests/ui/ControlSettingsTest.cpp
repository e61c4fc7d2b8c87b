// The settings exchange of "Control settings": a model's settings shown in
// the control panel and written back on OK only.

#include "ui/ControlSettings.h"
#include "model/ViewState.h"
#include "ui/ControlPanelDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using Id = CControlPanelDlg::ControlId;

namespace {

// The settings the control panel edits, for comparing a model before and
// after a run.
struct Settings
{
    // Of, the data rows and the expected values below fill these fields by position, so a new or
    // moved field has to be matched there, in ApplyTo and in SettingsText. Two swapped fields of
    // one type still compile.
    double angleLow, angleHigh, radiusLow, radiusHigh;
    bool arithmetic;
    int angleTrip, radiusTrip, graphHeight, percent, samples;
    bool prime;

    static Settings Of(const CViewState& m)
    {
        return {m.m_dAngleLow,           m.m_dAngleHigh,        m.m_dRadiusLow,         m.m_dRadiusHigh,
                m.m_bArithmeticRadius,   m.m_nAngleTripSeconds, m.m_nRadiusTripSeconds, m.m_nGraphHeight,
                m.m_nPercentLociGraphed, m.m_nDensitySamples,   m.m_bPrimeDenominators};
    }
    void ApplyTo(CViewState& m) const
    {
        m.m_dAngleLow = angleLow;
        m.m_dAngleHigh = angleHigh;
        m.m_dRadiusLow = radiusLow;
        m.m_dRadiusHigh = radiusHigh;
        m.m_bArithmeticRadius = arithmetic;
        m.m_nAngleTripSeconds = angleTrip;
        m.m_nRadiusTripSeconds = radiusTrip;
        m.m_nGraphHeight = graphHeight;
        m.m_nPercentLociGraphed = percent;
        m.m_nDensitySamples = samples;
        m.m_bPrimeDenominators = prime;
    }
    // Doubles are compared exactly here, without the tolerance QCOMPARE gives plain doubles, so
    // the trip through the dialog's text must return the very same number.
    bool operator==(const Settings&) const = default;
};

// Returns an array that QtTest frees after printing it. Each arg() fills the lowest numbered place
// left, so the calls must follow the numbering. Doubles print with six significant digits:
// 0.381966011250105 reads 0.381966, although operator== compares it in full.
char* SettingsText(const Settings& s)
{
    return QTest::toString(QStringLiteral("angle %1..%2 radius %3..%4 %5 trips %6/%7 graph %8 percent %9 samples "
                                          "%10 prime %11")
                               .arg(s.angleLow)
                               .arg(s.angleHigh)
                               .arg(s.radiusLow)
                               .arg(s.radiusHigh)
                               .arg(s.arithmetic ? "arithmetic" : "geometric")
                               .arg(s.angleTrip)
                               .arg(s.radiusTrip)
                               .arg(s.graphHeight)
                               .arg(s.percent)
                               .arg(s.samples)
                               .arg(s.prime));
}

} // namespace

// Lets a QVariant hold Settings, which addColumn and QFETCH need for a data column. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(Settings)

namespace QTest {
// QCOMPARE calls this to print both sides of a mismatch. The specialization has to come before the
// first QCOMPARE on Settings.
template <>
char* toString(const Settings& s)
{
    return SettingsText(s);
}
} // namespace QTest

// The first three tests hand RunControlSettings a function that drives the dialog itself and
// returns its result code, so no modal loop runs. The last test leaves that function out and works
// the dialog from a timer instead.
class ControlSettingsTest : public QObject
{
    Q_OBJECT

    QStringList messages;

    // Collects message texts in place of a box that would wait for a user. Each driving function
    // calls it before touching the dialog. A wrong owner fails the test and leaves the lambda
    // early, so that text is not recorded.
    void Capture(CControlPanelDlg& dialog)
    {
        dialog.m_messageBox = [this, &dialog](QWidget* owner, const QString& text) {
            QCOMPARE(owner, &dialog);
            messages << text;
        };
    }

private slots:
    // QtTest calls this before every test function and every data row, so no row sees the messages
    // of the one before.
    void init() { messages.clear(); }

    void okWithoutChangesKeepsEverySetting_data()
    {
        QTest::addColumn<Settings>("settings");
        const CViewState defaults;
        QTest::newRow("defaults") << Settings::Of(defaults);
        QTest::newRow("arithmetic, prime, extremes")
            << Settings{0.125, 0.875, 2.0, 50.0, true, 1, 2000000000, 1000, 1, 2, true};
        // The first value has fifteen significant digits, as many as FormatNumber writes, so its
        // text still reads back as the same double.
        QTest::newRow("geometric, long fractions")
            << Settings{0.381966011250105, 0.999, 0.0, 1000.0, false, 2000000000, 1, 130, 100, 1000, false};
    }
    void okWithoutChangesKeepsEverySetting()
    {
        QFETCH(Settings, settings);
        CViewState model;
        settings.ApplyTo(model);
        const bool accepted = RunControlSettings(model, nullptr, [this](CControlPanelDlg& d) {
            Capture(d);
            d.show();
            QTest::mouseClick(d.findChild<QPushButton*>("buttonOK"), Qt::LeftButton);
            return d.result();
        });
        // Checked ahead of the result, so that a refused field fails with its message text and not
        // just with a false.
        QCOMPARE(messages, QStringList());
        QVERIFY(accepted);
        QCOMPARE(Settings::Of(model), settings);
    }

    void okWritesTheEditsBack()
    {
        CViewState model; // geometric, no prime rows
        const bool accepted = RunControlSettings(model, nullptr, [this](CControlPanelDlg& d) {
            Capture(d);
            d.show();
            // Fields are found by object name, "edit" followed by the control's number. A name
            // that matches nothing gives null, which the calls below would dereference.
            auto edit = [&](int id) { return d.findChild<QLineEdit*>(QStringLiteral("edit%1").arg(id)); };
            d.findChild<QAbstractButton*>("radio1031")->click();
            edit(Id::IDC_ANGLE_LOW)->setText("0.25");
            edit(Id::IDC_ANGLE_HIGH)->setText("0.75");
            edit(Id::IDC_ANGLE_TRIP_SECONDS)->setText("12");
            edit(Id::IDC_RADIUS_TRIP_SECONDS)->setText("13");
            edit(Id::IDC_RADIUS_HIGH)->setText("60");
            edit(Id::IDC_GRAPH_HEIGHT)->setText("400");
            edit(Id::IDC_PERCENT_LOCI_GRAPHED)->setText("30");
            edit(Id::IDC_DENSITY_SAMPLES)->setText("500");
            d.findChild<QAbstractButton*>("check1041")->click();
            d.findChild<QPushButton*>("buttonOK")->click();
            return d.result();
        });
        QCOMPARE(messages, QStringList());
        QVERIFY(accepted);
        // The low radius is not edited, so 2.0 is the model's own default. The extra parentheses
        // keep the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(Settings::Of(model), (Settings{0.25, 0.75, 2.0, 60.0, true, 12, 13, 400, 30, 500, true}));
    }

    void closingWithoutOKChangesNothing_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel button") << 0;
        QTest::newRow("close box") << 1;
        QTest::newRow("Escape key") << 2;
    }
    void closingWithoutOKChangesNothing()
    {
        QFETCH(int, how);
        CViewState model;
        // Starting from true, the click on check1041 clears the box, so a write back would show up
        // as false in the comparison.
        model.m_bPrimeDenominators = true;
        const Settings before = Settings::Of(model);
        const bool accepted = RunControlSettings(model, nullptr, [this, how](CControlPanelDlg& d) {
            Capture(d);
            d.show();
            d.findChild<QLineEdit*>("edit1023")->setText("0.5");
            // Not a number, so reading the fields on the way out would produce a message; the
            // empty list below relies on this.
            d.findChild<QLineEdit*>("edit1030")->setText("abc");
            d.findChild<QAbstractButton*>("radio1031")->click(); // changes members
            d.findChild<QAbstractButton*>("check1041")->click();
            if (how == 0)
                d.findChild<QPushButton*>("buttonCancel")->click();
            else if (how == 1)
                d.close();
            else
                QTest::keyClick(&d, Qt::Key_Escape);
            return d.result();
        });
        QVERIFY(!accepted);
        QCOMPARE(messages, QStringList()); // nothing was read
        QCOMPARE(Settings::Of(model), before);
    }

    void runsModallyByDefault()
    {
        QWidget owner;
        owner.show();
        CViewState model;
        model.m_nGraphHeight = 222;
        bool wasModal = false;
        QString shownHeight;
        // Queued before the call because RunControlSettings blocks until the dialog closes; the
        // timer fires inside the dialog's own event loop. If no dialog is found, wasModal stays
        // false and the test fails.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<CControlPanelDlg*>(QApplication::activeModalWidget());
            if (d == nullptr)
                return;
            wasModal = d->isModal() && d->parentWidget() == &owner;
            // Reading 222 shows that the model reached the field; 333 then has to come back
            // through OK.
            shownHeight = d->findChild<QLineEdit*>("edit1030")->text();
            d->findChild<QLineEdit*>("edit1030")->setText("333");
            d->findChild<QPushButton*>("buttonOK")->click();
        });
        // Should the dialog not be found, it must not block the run for ever.
        QTimer::singleShot(5000, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        });
        QVERIFY(RunControlSettings(model, &owner));
        QVERIFY(wasModal);
        QCOMPARE(shownHeight, "222");
        QCOMPARE(model.m_nGraphHeight, 333);
    }
};

QTEST_MAIN(ControlSettingsTest)
#include "ControlSettingsTest.moc"
