// A trip's elapsed time fitted to a changed trip time.

#include "ui/AnimationTrip.h"

#include <QtTest>

// `FitElapsedToTrip` changes the elapsed time and the direction in place, so each row gives both
// before and after. A time beyond `tripSeconds` * 1000 ms is set to that end and the direction
// becomes backward; other times stay.
class AnimationTripTest : public QObject
{
    Q_OBJECT

private slots:
    void elapsedTimeFitsTheTrip_data()
    {
        QTest::addColumn<long long>("elapsed");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("tripSeconds");
        QTest::addColumn<long long>("fitted");
        QTest::addColumn<bool>("forwardAfter");
        QTest::newRow("within, forward") << 600LL << true << 1 << 600LL << true;
        QTest::newRow("within, backward") << 600LL << false << 1 << 600LL << false;
        QTest::newRow("on the end") << 1000LL << true << 1 << 1000LL << true;
        QTest::newRow("past the end, forward") << 3000LL << true << 1 << 1000LL << false;
        QTest::newRow("past the end, backward") << 3000LL << false << 1 << 1000LL << false;
        // The smallest overshoot: 4001 ms against an end of 4000. Standing exactly on the end, as
        // in the row for 1000 ms, does not turn.
        QTest::newRow("a millisecond past") << 4001LL << true << 4 << 4000LL << false;
        // A time below 0 is left as it is, without a turn.
        QTest::newRow("below the start") << -10LL << false << 4 << -10LL << false;
        // 2000000000 s are 2000000000000 ms, which a 32-bit product could not hold.
        QTest::newRow("longest trip, past its end")
            << 3000000000000LL << true << 2000000000 << 2000000000000LL << false;
        QTest::newRow("longest trip, within") << 1999999999999LL << true << 2000000000 << 1999999999999LL << true;
    }
    void elapsedTimeFitsTheTrip()
    {
        QFETCH(long long, elapsed);
        QFETCH(bool, forward);
        QFETCH(int, tripSeconds);
        QFETCH(long long, fitted);
        QFETCH(bool, forwardAfter);
        FitElapsedToTrip(elapsed, forward, tripSeconds);
        QCOMPARE(elapsed, fitted);
        QCOMPARE(forward, forwardAfter);
    }
};

QTEST_APPLESS_MAIN(AnimationTripTest)
#include "AnimationTripTest.moc"
