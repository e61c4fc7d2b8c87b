// One data exchange pass that has failed: later fields are neither read
// nor checked.

#include "ui/DataExchange.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

// Runs one reading pass over three widgets in which the first field, "x", fails. The later calls
// must then return false, leave their variables alone and add no message, while the focus rests on
// the failed field.
class DataExchangeTest : public QObject
{
    Q_OBJECT

private slots:
    void failedPassIgnoresLaterFields()
    {
        QWidget owner;
        QLineEdit first(&owner);
        QLineEdit second(&owner);
        QCheckBox box(&owner);
        first.setText("x");
        second.setText("5");
        box.setChecked(true);
        QStringList shown;
        CDataExchange dx(&owner, true, [&](QWidget* o, const QString& t) {
            QCOMPARE(o, &owner);
            shown << t;
        });
        double d = 1.0;
        int n = 2;
        int checked = 0;
        QVERIFY(!dx.Text(&first, d));
        QVERIFY(dx.Failed());
        // 1.0 lies outside 5 to 6, so a check still in force would add a second message.
        QVERIFY(!dx.MinMax(d, 5.0, 6.0));
        QVERIFY(!dx.Text(&second, n));
        QVERIFY(!dx.Check(&box, checked));
        QCOMPARE(shown, QStringList{QStringLiteral("Please enter a number.")});
        QCOMPARE(d, 1.0);
        QCOMPARE(n, 2);
        QCOMPARE(checked, 0);
        QCOMPARE(owner.focusWidget(), &first);
    }
};

QTEST_MAIN(DataExchangeTest)
#include "DataExchangeTest.moc"
