// The control panel as a user drives it (on the offscreen platform): its
// template, the members written into its fields and read back with
// validation, and its OK button.

#include "ui/ControlPanelDlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <cmath>
#include <memory>

using Id = CControlPanelDlg::ControlId;

namespace {

// The expected messages are spelled out in full and compared exactly, so a change of wording in
// the dialog has to be repeated here.
const QString NUMBER = QStringLiteral("Please enter a number.");
const QString INTEGER = QStringLiteral("Please enter an integer.");
const QString RADIUS_REVERSED =
    QStringLiteral("The lower bound of the radius range must be less than the upper bound of the radius range.");
const QString ANGLE_REVERSED =
    QStringLiteral("The lower bound of the angle range must be less than the upper bound of the angle range.");

// The limits come as text, so the expected message has exactly the digits given, such as "0.999",
// and does not depend on how a double is formatted.
QString NumberRange(const char* low, const char* high)
{
    return QStringLiteral("Please enter a number between %1 and %2.").arg(QLatin1String(low), QLatin1String(high));
}

QString IntegerRange(const char* low, const char* high)
{
    return QStringLiteral("Please enter an integer between %1 and %2.").arg(QLatin1String(low), QLatin1String(high));
}

} // namespace

// Qt Test runs all test functions on one object and calls `init` and `cleanup` around each of
// them, and around each data row. The dialog and the collected messages are the shared state: a
// test first calls `Open`, which creates the dialog the helpers below look into, then works on its
// widgets and compares members, fields and messages.
class ControlPanelDlgTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CControlPanelDlg> dlg;
    // Message texts in the order they were shown. `Open` does not empty the list; `init` does, or
    // the test itself between two presses of OK.
    QStringList messages;

    // A dialog holding valid settings, with `prepare` applied to its members
    // before it opens, shown and collecting its messages.
    template <typename Prepare>
    void Open(Prepare prepare)
    {
        dlg = std::make_unique<CControlPanelDlg>();
        // These values pass every field check and both order checks, so a test that spoils one
        // field gets the message of that field and no other.
        dlg->m_dAngleLow = 0.0;
        dlg->m_nAngleTripSeconds = 4;
        dlg->m_dAngleHigh = 1.0;
        dlg->m_nRadiusTripSeconds = 4;
        dlg->m_nRadiusProgression = 0;
        dlg->m_dRadiusLow = 2.0;
        dlg->m_dRadiusHigh = 50.0;
        dlg->m_nGraphHeight = 150;
        dlg->m_nAngleProgression = 0;
        dlg->m_nPercentLociGraphed = 100;
        dlg->m_bPrimeDenominators = 0;
        dlg->m_nDensitySamples = 200;
        // Has to come after the defaults, which would overwrite it, and before `show`, because the
        // fields are filled from the members when the dialog opens.
        prepare(*dlg);
        // Installed before the dialog is shown, so that a message lands in the list and no message
        // box waits for a user.
        Capture(*dlg);
        dlg->show();
        // The tests send mouse clicks and check the focus, which needs a window that is really on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    }
    void Open()
    {
        Open([](CControlPanelDlg&) {});
    }

    void Capture(CControlPanelDlg& dialog)
    {
        // The function is stored in the dialog it refers to, so the reference to `dialog` does not
        // outlive its target. A message with another owner fails the test and is not recorded.
        dialog.m_messageBox = [this, &dialog](QWidget* owner, const QString& text) {
            QCOMPARE(owner, &dialog);
            messages << text;
        };
    }

    // The widgets are found by object name, made of the kind and the control number: 1021 gives
    // "edit1021". An id without an edit gives a null pointer, which the callers use unchecked.
    QLineEdit* Edit(int id) const { return dlg->findChild<QLineEdit*>(QStringLiteral("edit%1").arg(id)); }
    // Returned as the base class, since the tests need just the checked state and a place to
    // click.
    QAbstractButton* Radio(int id) const { return dlg->findChild<QAbstractButton*>(QStringLiteral("radio%1").arg(id)); }
    QAbstractButton* PrimeBox() const { return dlg->findChild<QAbstractButton*>(QStringLiteral("check1041")); }
    QPushButton* OkButton() const { return dlg->findChild<QPushButton*>(QStringLiteral("buttonOK")); }
    // A real click, which also moves the focus to the OK button; the checks of where the focus
    // ends up build on that.
    void PressOK() { QTest::mouseClick(OkButton(), Qt::LeftButton); }

    // The member that edit `id` exchanges with, as a double.
    double Member(int id) const
    {
        switch (id) {
        case Id::IDC_ANGLE_LOW:
            return dlg->m_dAngleLow;
        case Id::IDC_ANGLE_TRIP_SECONDS:
            return dlg->m_nAngleTripSeconds;
        case Id::IDC_ANGLE_HIGH:
            return dlg->m_dAngleHigh;
        case Id::IDC_RADIUS_TRIP_SECONDS:
            return dlg->m_nRadiusTripSeconds;
        case Id::IDC_RADIUS_LOW:
            return dlg->m_dRadiusLow;
        case Id::IDC_RADIUS_HIGH:
            return dlg->m_dRadiusHigh;
        case Id::IDC_GRAPH_HEIGHT:
            return dlg->m_nGraphHeight;
        case Id::IDC_PERCENT_LOCI_GRAPHED:
            return dlg->m_nPercentLociGraphed;
        case Id::IDC_DENSITY_SAMPLES:
            return dlg->m_nDensitySamples;
        }
        // An id missing from the switch gives NaN, which equals no finite expected value, so the
        // comparison fails visibly.
        return std::nan("");
    }

private slots:
    void init() { messages.clear(); }
    // Destroys the dialog after each row, so that no window or focus carries over into the next
    // one.
    void cleanup() { dlg.reset(); }

    // --- Template -------------------------------------------------------------

    void frameOfTheDialog()
    {
        Open();
        QCOMPARE(dlg->windowTitle(), QStringLiteral(" Control panel"));
        QCOMPARE(dlg->size(), QSize(680, 492));
        // Equal minimum and maximum mean that the user cannot resize the dialog.
        QCOMPARE(dlg->minimumSize(), dlg->maximumSize());
        QVERIFY(!(dlg->windowFlags() &
                  (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint)));
        // Just one button may be the default, because that is the one the Enter key presses.
        QVERIFY(OkButton()->isDefault());
        QVERIFY(!dlg->findChild<QPushButton*>(QStringLiteral("buttonCancel"))->isDefault());
        // With this direction Qt draws the check box to the right of its text.
        QCOMPARE(PrimeBox()->layoutDirection(), Qt::RightToLeft);
    }

    void controlGeometry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("pixels");
        // Dialog units times 1.5 across and 1.625 down, each rounded, halves up.
        QTest::newRow("OK 77,275 50x14") << "buttonOK" << QRect(116, 447, 75, 23);
        // Traced: 15 * 1.5 = 22.5 becomes 23, 275 * 1.625 = 446.875 becomes 447, the width is 50 *
        // 1.5 = 75, and the height 14 * 1.625 = 22.75 becomes 23.
        QTest::newRow("Cancel 15,275 50x14") << "buttonCancel" << QRect(23, 447, 75, 23);
        // Shows that a width is rounded by itself: 43 * 1.5 = 64.5 becomes 65. Taking the
        // difference of the rounded edges would give 64, since the right edge, 190 * 1.5, is 285
        // and the left one, 220.5, becomes 221.
        QTest::newRow("1021 147,179 43x12") << "edit1021" << QRect(221, 291, 65, 20);
        // The top is 116 * 1.625 = 188.5 and becomes 189; rounding halves to the even number would
        // give 188.
        QTest::newRow("1032 23,116 86x13") << "radio1032" << QRect(35, 189, 129, 21);
        QTest::newRow("1041 278,231 115x9") << "check1041" << QRect(417, 375, 173, 15);
        QTest::newRow("1034 384,271 42x12") << "edit1034" << QRect(576, 440, 63, 20);
        QTest::newRow("1033 299,117 62x12") << "edit1033" << QRect(449, 190, 93, 20);
    }
    void controlGeometry()
    {
        QFETCH(QString, name);
        QFETCH(QRect, pixels);
        Open();
        auto* control = dlg->findChild<QWidget*>(name);
        // Stops the test on an unknown name before the pointer is used.
        QVERIFY(control);
        QCOMPARE(control->geometry(), pixels);
    }

    void everyCaptionOfTheTemplate()
    {
        Open();
        QStringList captions;
        // Labels, group boxes and buttons are separate branches of Qt's widget classes, so no
        // widget is collected twice. Radio buttons and the check box come in with the buttons.
        for (auto* label : dlg->findChildren<QLabel*>())
            captions << label->text();
        for (auto* frame : dlg->findChildren<QGroupBox*>())
            captions << frame->title();
        for (auto* button : dlg->findChildren<QAbstractButton*>())
            captions << button->text();
        // Both lists are sorted, so the order in which the widgets were created plays no part,
        // while repeats still count: "seconds." has to occur twice.
        captions.sort();
        // Spelling, double blanks and trailing blanks belong to the captions and are compared as
        // they stand.
        QStringList expected = {
            "OK",
            "Cancel",
            "Forward and reverse animation play rates: ",
            "Angle slider will complete one trip in",
            "Radius slider will complete one trip in",
            "seconds.",
            "seconds.",
            "Radius progession: ",
            "Angle progression: ",
            "Arithmetic progression",
            "Slider lower bound   ( 0 <= x <  1)  :",
            "Slider upper bound  ( 0 < x <= 1)  :",
            "",
            "Arithmetic progression",
            "Geometric progression",
            "Slider lower bound   ( 0 <= x <  1)  :",
            "Slider upper bound  ( 0 < x )  :",
            "",
            "Graph of locii radii ",
            "Radius sequence graph height:",
            "Fraction control ",
            "Prime denomenator fractions:",
            "Percent of loci to graph:",
            "Density graph ",
            "Number of density samples:",
        };
        expected.sort();
        QCOMPARE(captions, expected);
    }

    void tabOrderFollowsTheTemplate()
    {
        Open();
        QStringList order;
        // The focus chain is a ring through all widgets of the window, so the walk ends when it is
        // back at the dialog. Labels and frames are links in it too, which is why those without
        // tab focus are filtered out.
        for (QWidget* w = dlg->nextInFocusChain(); w != dlg.get(); w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                order << w->objectName();
        const QStringList expected = {"buttonOK", "buttonCancel", "edit1021",  "edit1022",  "radio1029",
                                      "edit1023", "edit1024",     "radio1031", "radio1032", "edit1028",
                                      "edit1033", "edit1030",     "check1041", "edit1039",  "edit1034"};
        QCOMPARE(order, expected);
    }

    void framesLetClicksThrough()
    {
        // The unnamed frames around the bounds lie over the edits' area.
        Open();
        QLineEdit* edit = Edit(Id::IDC_ANGLE_HIGH);
        const QPoint centre = edit->geometry().center();
        // `childAt` gives the topmost child that takes mouse events at this point. A frame that
        // did not let them through would be returned in place of the edit.
        QCOMPARE(dlg->childAt(centre), edit);
        // Through the window, so that the click goes where the pointer is.
        QTest::mouseClick(dlg->windowHandle(), Qt::LeftButton, {}, centre);
        QCOMPARE(dlg->focusWidget(), edit);
    }

    void keyboardInput_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        // The letters are dropped one by one as they are typed, and the digit between them stays.
        QTest::newRow("angle trip takes digits only") << int(Id::IDC_ANGLE_TRIP_SECONDS) << "a7b"
                                                      << "7";
        QTest::newRow("radius trip refuses signs and blanks") << int(Id::IDC_RADIUS_TRIP_SECONDS) << "-5 1"
                                                              << "51";
        // This field does not filter its keys; "12x" is refused later, when OK reads it as an
        // integer.
        QTest::newRow("graph height takes anything") << int(Id::IDC_GRAPH_HEIGHT) << "12x"
                                                     << "12x";
        QTest::newRow("number field takes a point") << int(Id::IDC_ANGLE_LOW) << "0.5"
                                                    << "0.5";
    }
    void keyboardInput()
    {
        QFETCH(int, id);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        Open();
        // The dialog opens with a valid value in the field, and the typed keys would otherwise be
        // added to it.
        Edit(id)->clear();
        // Sends single key presses, so the field can refuse each one. `setText`, used by the
        // reading tests, puts the whole text in at once.
        QTest::keyClicks(Edit(id), keys);
        QCOMPARE(Edit(id)->text(), text);
    }

    // --- Writing --------------------------------------------------------------

    // A number member is written in the number syntax of the fields.
    void numberFieldShowsTheNumberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("2.0") << 2.0 << "2";
        // Numbers are written with at most 15 significant digits, the last one rounded.
        QTest::newRow("2/3 rounds") << 2.0 / 3.0 << "0.666666666666667";
        QTest::newRow("small") << 1e-5 << "1e-05";
        // One digit more than is written: the field shows a value 4 higher than the member, so
        // writing and reading back does not keep every double.
        QTest::newRow("16 digits") << 1234567890123456.0 << "1.23456789012346e+15";
    }
    void numberFieldShowsTheNumberText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        // Some of these values lie outside the 0.2 to 1000 that the field accepts. That does not
        // matter here, since the range is a matter of reading and OK is not pressed.
        Open([&](CControlPanelDlg& d) { d.m_dRadiusHigh = value; });
        QCOMPARE(Edit(Id::IDC_RADIUS_HIGH)->text(), text);
    }

    void everyMemberIsWrittenOnOpening()
    {
        // Each value set here differs from the one `Open` fills in, so a field that kept its
        // default would be noticed.
        Open([](CControlPanelDlg& d) {
            d.m_dAngleLow = 0.125;
            d.m_nAngleTripSeconds = 17;
            d.m_dAngleHigh = 0.875;
            // The largest trip time allowed has to appear as plain digits, without an exponent or
            // grouping.
            d.m_nRadiusTripSeconds = 2000000000;
            d.m_nRadiusProgression = 1;
            d.m_dRadiusLow = 0.5;
            d.m_dRadiusHigh = 1.25;
            d.m_nGraphHeight = 321;
            d.m_nPercentLociGraphed = 42;
            d.m_bPrimeDenominators = 1;
            d.m_nDensitySamples = 999;
        });
        QCOMPARE(Edit(Id::IDC_ANGLE_LOW)->text(), "0.125");
        QCOMPARE(Edit(Id::IDC_ANGLE_TRIP_SECONDS)->text(), "17");
        QCOMPARE(Edit(Id::IDC_ANGLE_HIGH)->text(), "0.875");
        QCOMPARE(Edit(Id::IDC_RADIUS_TRIP_SECONDS)->text(), "2000000000");
        // The member is the index of the checked button within its group: 0 for arithmetic, 1 for
        // geometric.
        QVERIFY(!Radio(Id::IDC_RADIUS_ARITHMETIC)->isChecked());
        QVERIFY(Radio(Id::IDC_RADIUS_GEOMETRIC)->isChecked());
        QCOMPARE(Edit(Id::IDC_RADIUS_LOW)->text(), "0.5");
        QCOMPARE(Edit(Id::IDC_RADIUS_HIGH)->text(), "1.25");
        QCOMPARE(Edit(Id::IDC_GRAPH_HEIGHT)->text(), "321");
        QVERIFY(Radio(Id::IDC_ANGLE_ARITHMETIC)->isChecked());
        QCOMPARE(Edit(Id::IDC_PERCENT_LOCI_GRAPHED)->text(), "42");
        QVERIFY(PrimeBox()->isChecked());
        QCOMPARE(Edit(Id::IDC_DENSITY_SAMPLES)->text(), "999");
        // The two radio groups are independent of each other.
        QTest::mouseClick(Radio(Id::IDC_RADIUS_ARITHMETIC), Qt::LeftButton);
        // Qt treats radio buttons with the same parent as one exclusive set unless they are
        // grouped separately; this one would then lose its check to the click above.
        QVERIFY(Radio(Id::IDC_ANGLE_ARITHMETIC)->isChecked());
    }

    void radioGroupWithNoMatchingButton()
    {
        Open([](CControlPanelDlg& d) { d.m_nRadiusProgression = 0; });
        QVERIFY(Radio(Id::IDC_RADIUS_ARITHMETIC)->isChecked());
        dlg->m_nRadiusProgression = -1;
        // `DoDataExchange(false)` writes the members into the fields, `true` reads the fields into
        // the members.
        QVERIFY(dlg->DoDataExchange(false));
        // An index that fits no button has to leave the whole group unchecked. Qt does not let the
        // checked button of an exclusive group be unchecked directly, so a plain
        // `setChecked(false)` would leave it on.
        QVERIFY(!Radio(Id::IDC_RADIUS_ARITHMETIC)->isChecked());
        QVERIFY(!Radio(Id::IDC_RADIUS_GEOMETRIC)->isChecked());
        // Set to a value that is neither a valid index nor -1, so that the -1 below can come just
        // from the reading.
        dlg->m_nRadiusProgression = 5;
        QVERIFY(dlg->DoDataExchange(true));
        QCOMPARE(dlg->m_nRadiusProgression, -1);
    }

    // --- Reading ----------------------------------------------------------------

    void fieldInput_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<double>("value"); // the member after an accepted OK

        // There are two stages: text that is not a number gets the plain message, and a number
        // outside its limits gets the one naming the range. The last column is unused in refused
        // rows.
        QTest::newRow("letters in a number") << int(Id::IDC_ANGLE_LOW) << "abc" << NUMBER << 0.0;
        QTest::newRow("angle low 1") << int(Id::IDC_ANGLE_LOW) << "1" << NumberRange("0", "0.999") << 0.0;
        // The limits themselves are accepted. An accepted value also has to keep its pair in order
        // with the values from `Open`, here 0.999 below 1, or OK would show an order message.
        QTest::newRow("angle low 0.999") << int(Id::IDC_ANGLE_LOW) << "0.999" << QString() << 0.999;
        QTest::newRow("blanks around") << int(Id::IDC_ANGLE_LOW) << " 0.5 " << QString() << 0.5;
        QTest::newRow("exponent") << int(Id::IDC_ANGLE_LOW) << "1e-3" << QString() << 0.001;
        QTest::newRow("trailing letter") << int(Id::IDC_ANGLE_LOW) << "0.5x" << NUMBER << 0.0;
        QTest::newRow("angle high 0") << int(Id::IDC_ANGLE_HIGH) << "0" << NumberRange("0.001", "1") << 0.0;
        QTest::newRow("angle high 0.001") << int(Id::IDC_ANGLE_HIGH) << "0.001" << QString() << 0.001;
        QTest::newRow("empty number") << int(Id::IDC_RADIUS_LOW) << "" << NUMBER << 0.0;
        // The decimal sign is a point; a comma makes the text no number.
        QTest::newRow("decimal comma") << int(Id::IDC_RADIUS_LOW) << "2,5" << NUMBER << 0.0;
        QTest::newRow("radius low 100.5") << int(Id::IDC_RADIUS_LOW) << "100.5" << NumberRange("0", "100") << 0.0;
        QTest::newRow("radius low negative") << int(Id::IDC_RADIUS_LOW) << "-1" << NumberRange("0", "100") << 0.0;
        QTest::newRow("radius high 0.1") << int(Id::IDC_RADIUS_HIGH) << "0.1" << NumberRange("0.2", "1000") << 0.0;
        QTest::newRow("radius high 1000") << int(Id::IDC_RADIUS_HIGH) << "1000" << QString() << 1000.0;
        // Too large for a double but correctly written, so it counts as a number out of range and
        // not as bad text.
        QTest::newRow("radius high huge") << int(Id::IDC_RADIUS_HIGH) << "1e999" << NumberRange("0.2", "1000") << 0.0;
        QTest::newRow("trip 0") << int(Id::IDC_ANGLE_TRIP_SECONDS) << "0" << IntegerRange("1", "2000000000") << 0.0;
        QTest::newRow("empty trip") << int(Id::IDC_ANGLE_TRIP_SECONDS) << "" << INTEGER << 0.0;
        QTest::newRow("trip maximum") << int(Id::IDC_RADIUS_TRIP_SECONDS) << "2000000000" << QString() << 2e9;
        // 2000000001 still fits a 32-bit int, so it is the limit and not the conversion that
        // refuses it.
        QTest::newRow("trip above maximum")
            << int(Id::IDC_RADIUS_TRIP_SECONDS) << "2000000001" << IntegerRange("1", "2000000000") << 0.0;
        QTest::newRow("graph height 129") << int(Id::IDC_GRAPH_HEIGHT) << "129" << IntegerRange("130", "1000") << 0.0;
        QTest::newRow("graph height 130") << int(Id::IDC_GRAPH_HEIGHT) << "130" << QString() << 130.0;
        QTest::newRow("graph height 1001") << int(Id::IDC_GRAPH_HEIGHT) << "1001" << IntegerRange("130", "1000") << 0.0;
        QTest::newRow("letters in graph height") << int(Id::IDC_GRAPH_HEIGHT) << "abc" << INTEGER << 0.0;
        // A whole value is not enough: a decimal point already makes the text no integer.
        QTest::newRow("decimal graph height") << int(Id::IDC_GRAPH_HEIGHT) << "150.0" << INTEGER << 0.0;
        // A plus sign and blanks around the digits are accepted on reading.
        QTest::newRow("signed graph height") << int(Id::IDC_GRAPH_HEIGHT) << " +200 " << QString() << 200.0;
        QTest::newRow("percent 101") << int(Id::IDC_PERCENT_LOCI_GRAPHED) << "101" << IntegerRange("1", "100") << 0.0;
        QTest::newRow("percent 0") << int(Id::IDC_PERCENT_LOCI_GRAPHED) << "0" << IntegerRange("1", "100") << 0.0;
        QTest::newRow("percent 1") << int(Id::IDC_PERCENT_LOCI_GRAPHED) << "1" << QString() << 1.0;
        QTest::newRow("samples 1") << int(Id::IDC_DENSITY_SAMPLES) << "1" << IntegerRange("2", "1000") << 0.0;
        QTest::newRow("samples 1001") << int(Id::IDC_DENSITY_SAMPLES) << "1001" << IntegerRange("2", "1000") << 0.0;
        QTest::newRow("samples 2") << int(Id::IDC_DENSITY_SAMPLES) << "2" << QString() << 2.0;
    }
    void fieldInput()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(double, value);
        Open();
        // Puts the text in without key presses, so it reaches the reading step whatever the field
        // would let a user type.
        Edit(id)->setText(text);
        PressOK();
        if (message.isEmpty()) {
            // Comparing the whole list, not its length, prints the unexpected message when this
            // fails.
            QCOMPARE(messages, QStringList());
            QCOMPARE(dlg->result(), int(QDialog::Accepted));
            QVERIFY(!dlg->isVisible());
            QCOMPARE(Member(id), value);
        } else {
            QCOMPARE(messages, QStringList{message});
            QVERIFY(dlg->isVisible());
            // Rejected is 0, the result a dialog has before it finishes, so this says that OK did
            // not end it.
            QCOMPARE(dlg->result(), int(QDialog::Rejected));
            // The click had put the focus on the OK button; the failed check moves it back to the
            // field at fault.
            QCOMPARE(dlg->focusWidget(), Edit(id));
            // The whole text is selected, so that typing replaces it. In the rows with an empty
            // text both sides are empty.
            QCOMPARE(Edit(id)->selectedText(), text);
            QCOMPARE(Edit(id)->text(), text);
        }
    }

    void readingStopsAtTheFailingField()
    {
        Open();
        Edit(Id::IDC_ANGLE_LOW)->setText("0.25");
        Edit(Id::IDC_ANGLE_TRIP_SECONDS)->setText("9");
        // One below the minimum of 130. The field sits in the middle of the reading order, with
        // changed fields on both sides of it.
        Edit(Id::IDC_GRAPH_HEIGHT)->setText("129");
        Edit(Id::IDC_PERCENT_LOCI_GRAPHED)->setText("50");
        Edit(Id::IDC_DENSITY_SAMPLES)->setText("300");
        QTest::mouseClick(PrimeBox(), Qt::LeftButton);
        PressOK();

        // A single message: reading ends at the first failing field and the later ones are not
        // looked at.
        QCOMPARE(messages, QStringList{IntegerRange("130", "1000")});
        // Read before the failure: new values.
        QCOMPARE(dlg->m_dAngleLow, 0.25);
        QCOMPARE(dlg->m_nAngleTripSeconds, 9);
        // The failing field was read (it is an integer), then refused.
        QCOMPARE(dlg->m_nGraphHeight, 129);
        // Those after it: as they were.
        QCOMPARE(dlg->m_nPercentLociGraphed, 100);
        // The box on screen is checked by now, but the member behind it has not been read yet.
        QCOMPARE(dlg->m_bPrimeDenominators, 0);
        QCOMPARE(dlg->m_nDensitySamples, 200);
        QCOMPARE(dlg->focusWidget(), Edit(Id::IDC_GRAPH_HEIGHT));
        QCOMPARE(Edit(Id::IDC_GRAPH_HEIGHT)->selectedText(), "129");
        // The typed values stay on screen.
        QCOMPARE(Edit(Id::IDC_PERCENT_LOCI_GRAPHED)->text(), "50");

        // Corrected, the next OK reads everything and closes.
        messages.clear();
        Edit(Id::IDC_GRAPH_HEIGHT)->setText("300");
        PressOK();
        QCOMPARE(messages, QStringList());
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QCOMPARE(dlg->m_nGraphHeight, 300);
        // These three were typed before the first OK and are not entered again: a failed reading
        // leaves the fields alone, so the second one picks them up.
        QCOMPARE(dlg->m_nPercentLociGraphed, 50);
        QCOMPARE(dlg->m_bPrimeDenominators, 1);
        QCOMPARE(dlg->m_nDensitySamples, 300);
    }

    // --- OK -------------------------------------------------------------------

    void boundsOrder_data()
    {
        QTest::addColumn<QString>("angleLow");
        QTest::addColumn<QString>("angleHigh");
        QTest::addColumn<QString>("radiusLow");
        QTest::addColumn<QString>("radiusHigh");
        QTest::addColumn<QStringList>("expected");
        // Every bound in this table is within the limits of its own field, so just the order of
        // the pairs decides. Equal bounds are refused like reversed ones.
        QTest::newRow("angle equal") << "0.5"
                                     << "0.5"
                                     << "2"
                                     << "50" << QStringList{ANGLE_REVERSED};
        QTest::newRow("angle reversed") << "0.7"
                                        << "0.3"
                                        << "2"
                                        << "50" << QStringList{ANGLE_REVERSED};
        QTest::newRow("radius equal") << "0"
                                      << "1"
                                      << "50"
                                      << "50" << QStringList{RADIUS_REVERSED};
        // Both pairs are checked even if the first fails, radius before angle, so two messages
        // come from one press of OK. This differs from the field checks, which stop at the first
        // failure.
        QTest::newRow("both reversed") << "0.8"
                                       << "0.2"
                                       << "60"
                                       << "10" << QStringList{RADIUS_REVERSED, ANGLE_REVERSED};
        QTest::newRow("both in order") << "0.2"
                                       << "0.8"
                                       << "2"
                                       << "50" << QStringList();
        // The highest lower bounds the fields accept, 0.999 and 100, still leave room for a larger
        // upper bound.
        QTest::newRow("tightest in range") << "0.999"
                                           << "1"
                                           << "100"
                                           << "100.5" << QStringList();
    }
    void boundsOrder()
    {
        QFETCH(QString, angleLow);
        QFETCH(QString, angleHigh);
        QFETCH(QString, radiusLow);
        QFETCH(QString, radiusHigh);
        QFETCH(QStringList, expected);
        Open();
        Edit(Id::IDC_ANGLE_LOW)->setText(angleLow);
        Edit(Id::IDC_ANGLE_HIGH)->setText(angleHigh);
        Edit(Id::IDC_RADIUS_LOW)->setText(radiusLow);
        Edit(Id::IDC_RADIUS_HIGH)->setText(radiusHigh);
        PressOK();
        QCOMPARE(messages, expected);
        if (expected.isEmpty()) {
            QCOMPARE(dlg->result(), int(QDialog::Accepted));
            QVERIFY(!dlg->isVisible());
        } else {
            QVERIFY(dlg->isVisible());
            QCOMPARE(dlg->result(), int(QDialog::Rejected));
            // A bound message moves no focus: it stays where the click put it.
            QCOMPARE(dlg->focusWidget(), OkButton());
        }
    }

    void enterKeyRunsOK()
    {
        Open();
        Edit(Id::IDC_GRAPH_HEIGHT)->setFocus();
        Edit(Id::IDC_GRAPH_HEIGHT)->setText("abc");
        // A line edit does not keep the Return key for itself; it goes on to the dialog, which
        // presses its default button.
        QTest::keyClick(Edit(Id::IDC_GRAPH_HEIGHT), Qt::Key_Return);
        QCOMPARE(messages, QStringList{INTEGER});
        QVERIFY(dlg->isVisible());
        // The message does not end the dialog, so the same key works again once the text is
        // corrected.
        Edit(Id::IDC_GRAPH_HEIGHT)->setText("140");
        QTest::keyClick(Edit(Id::IDC_GRAPH_HEIGHT), Qt::Key_Return);
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QCOMPARE(dlg->m_nGraphHeight, 140);
    }

    // --- Radius progression buttons ---------------------------------------------

    void radiusProgressionClick_data()
    {
        QTest::addColumn<int>("progression");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("lowText");
        QTest::addColumn<QString>("highText");
        QTest::addColumn<int>("newProgression");
        // A click sets fixed bounds for the chosen progression, 2 to 50 for arithmetic and 0 to 1
        // for geometric, whatever the bounds were before.
        QTest::newRow("geometric to arithmetic") << 1 << 0.3 << 1.7 << int(Id::IDC_RADIUS_ARITHMETIC) << "2"
                                                 << "50" << 0;
        QTest::newRow("arithmetic to geometric") << 0 << 5.0 << 20.0 << int(Id::IDC_RADIUS_GEOMETRIC) << "0"
                                                 << "1" << 1;
        // Clicking the button that is already checked resets the bounds too, although the
        // progression does not change.
        QTest::newRow("arithmetic again") << 0 << 5.0 << 20.0 << int(Id::IDC_RADIUS_ARITHMETIC) << "2"
                                          << "50" << 0;
        QTest::newRow("geometric again") << 1 << 0.3 << 1.7 << int(Id::IDC_RADIUS_GEOMETRIC) << "0"
                                         << "1" << 1;
    }
    void radiusProgressionClick()
    {
        QFETCH(int, progression);
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(int, button);
        QFETCH(QString, lowText);
        QFETCH(QString, highText);
        QFETCH(int, newProgression);
        // The trip time and the percentage repeat the defaults of `Open`, so that the "4" and
        // "100" expected below can be seen here.
        Open([&](CControlPanelDlg& d) {
            d.m_nRadiusProgression = progression;
            d.m_dRadiusLow = low;
            d.m_dRadiusHigh = high;
            d.m_nAngleTripSeconds = 4;
            d.m_nPercentLociGraphed = 100;
        });
        Edit(Id::IDC_ANGLE_TRIP_SECONDS)->clear();
        // From here on the fields differ from the members: 7 against 4, 55 against 100, and 9.9
        // for the lower radius bound.
        QTest::keyClicks(Edit(Id::IDC_ANGLE_TRIP_SECONDS), "7");
        Edit(Id::IDC_PERCENT_LOCI_GRAPHED)->setText("55");
        Edit(Id::IDC_RADIUS_LOW)->setText("9.9");

        // The click changes the progression and bound members and then writes all members into the
        // fields, without reading the fields first.
        QTest::mouseClick(Radio(button), Qt::LeftButton);

        QCOMPARE(dlg->m_nRadiusProgression, newProgression);
        QCOMPARE(Edit(Id::IDC_RADIUS_LOW)->text(), lowText);
        QCOMPARE(Edit(Id::IDC_RADIUS_HIGH)->text(), highText);
        QCOMPARE(Radio(Id::IDC_RADIUS_ARITHMETIC)->isChecked(), newProgression == 0);
        QCOMPARE(Radio(Id::IDC_RADIUS_GEOMETRIC)->isChecked(), newProgression == 1);
        // Everything typed since opening is replaced by the members.
        QCOMPARE(Edit(Id::IDC_ANGLE_TRIP_SECONDS)->text(), "4");
        QCOMPARE(Edit(Id::IDC_PERCENT_LOCI_GRAPHED)->text(), "100");
        // The typed text was not read, so it was not checked either.
        QCOMPARE(messages, QStringList());

        // OK now reads the rewritten fields. The 7 typed earlier is gone for good and the trip
        // time stays 4.
        PressOK();
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QCOMPARE(dlg->m_dRadiusLow, lowText.toDouble());
        QCOMPARE(dlg->m_dRadiusHigh, highText.toDouble());
        QCOMPARE(dlg->m_nAngleTripSeconds, 4);
    }
};

// Widgets need a full QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(ControlPanelDlgTest)
#include "ControlPanelDlgTest.moc"
