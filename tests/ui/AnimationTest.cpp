// Slider animation with a clock and ticks driven by the test.

#include "ui/ControlPanelDlg.h"
#include "ui/WhorlanView.h"

#include <QAbstractEventDispatcher>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <memory>

namespace {

class TestClock : public IMillisecondClock
{
public:
    long long now = 1000;
    long long NowMs() override { return now; }
};

// Counts the paints that reach the drawing step. The tests deliver the
// ticks themselves; the platform's own ticks reach the view only where a
// test asks for them, so that a slow machine cannot slip one in between.
class CountingView : public CWhorlanView
{
public:
    int paints = 0;
    bool realTicks = false;

protected:
    void OnDraw(QPainter& target) override
    {
        ++paints;
        CWhorlanView::OnDraw(target);
    }

    void timerEvent(QTimerEvent* event) override
    {
        if (realTicks)
            CWhorlanView::timerEvent(event);
    }
};

} // namespace

class AnimationTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CountingView> view;
    TestClock clock;

    void Repaint()
    {
        view->repaint();
        QCoreApplication::processEvents();
    }

    // The first animated repaints measure the step: ten times `stepMs` pass
    // between the first and the fourth.
    void Calibrate(int stepMs)
    {
        for (int i = 0; i < 3; ++i)
            view->repaint();
        clock.now += 10LL * stepMs;
        view->repaint();
    }

    // The interval the platform's timer `id` of the view really runs with.
    int TimerInterval(int id) const
    {
        const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(view.get());
        for (const auto& timer : timers)
            if (timer.timerId == id)
                return timer.interval;
        return -1;
    }

private slots:
    void init()
    {
        CWhorlanView::s_nCalibrationCount = 0;
        CWhorlanView::s_nCalibrationStartMs = 0;
        view = std::make_unique<CountingView>();
        view->m_pClock = &clock;
        view->resize(FORM_WIDTH, FORM_HEIGHT);
        view->OnInitialUpdate();
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QCOMPARE(view->m_nSliderRange, 269);
    }

    void cleanup() { view.reset(); }

    // A new view stands still: no slider plays, no timer runs, and the step
    // is still to be measured.
    void freshViewStandsStill()
    {
        QVERIFY(!view->m_bAngleAnimating);
        QVERIFY(!view->m_bRadiusAnimating);
        QCOMPARE(view->m_nAngleTimer, 0);
        QCOMPARE(view->m_nRadiusTimer, 0);
        QCOMPARE(view->m_nTimerPeriodMs, 0);
        QVERIFY(!view->m_bDialogOpen);
        QVERIFY(!view->m_bMouseDown);
        QVERIFY(QAbstractEventDispatcher::instance()->registeredTimers(view.get()).isEmpty());
        const int anglePos = view->m_nAngleSliderPos;
        Repaint();
        QCOMPARE(view->m_nAngleSliderPos, anglePos);
        QCOMPARE(CWhorlanView::s_nCalibrationCount, 0);
    }

    void forwardStartsFromTheStoredPosition()
    {
        view->m_nTimerPeriodMs = 30;
        view->m_nAngleSliderPos = 134;
        view->m_bFractionSelected = true;
        view->OnAngleForward();
        QVERIFY(view->m_bAngleAnimating);
        QVERIFY(view->m_bAngleForward);
        QCOMPARE(view->m_nAngleElapsedMs, 2000LL);
        QVERIFY(view->m_nAngleTimer != 0);
        QVERIFY(!view->m_bFractionSelected);

        view->OnTimer(view->m_nAngleTimer);
        QCOMPARE(view->m_nAngleElapsedMs, 2030LL);
        Repaint();
        QCOMPARE(view->m_sliderAngle->value(), 136);
        QCOMPARE(view->m_nAngleSliderPos, 136);
        QCOMPARE(view->m_engine.m_dAngleStep, 136.0 / 268 * view->m_dTwoPi);
    }

    void turnsBackPastTheUpperEnd()
    {
        view->m_nTimerPeriodMs = 30;
        view->OnAngleForward();
        view->m_nAngleElapsedMs = 3980;
        view->OnTimer(view->m_nAngleTimer);
        QCOMPARE(view->m_nAngleElapsedMs, 4010LL);
        QVERIFY(!view->m_bAngleForward);
        Repaint();
        QCOMPARE(view->m_sliderAngle->value(), 269);
        QCOMPARE(view->m_nAngleSliderPos, 269);
        view->OnTimer(view->m_nAngleTimer);
        QCOMPARE(view->m_nAngleElapsedMs, 3980LL);
    }

    void turnsForwardAtTheLowerEnds_data()
    {
        QTest::addColumn<bool>("radius");
        QTest::addColumn<long long>("start");
        QTest::addColumn<long long>("after");
        QTest::addColumn<bool>("turned");
        QTest::newRow("angle below 0") << false << 20LL << -10LL << true;
        QTest::newRow("angle at 0") << false << 30LL << 0LL << false;
        QTest::newRow("radius below 1") << true << 20LL << -10LL << true;
        QTest::newRow("radius at 0") << true << 30LL << 0LL << true;
    }

    void turnsForwardAtTheLowerEnds()
    {
        QFETCH(bool, radius);
        QFETCH(long long, start);
        QFETCH(long long, after);
        QFETCH(bool, turned);
        view->m_nTimerPeriodMs = 30;
        if (radius) {
            view->OnRadiusBackward();
            view->m_nRadiusElapsedMs = start;
            view->OnTimer(view->m_nRadiusTimer);
            QCOMPARE(view->m_nRadiusElapsedMs, after);
            QCOMPARE(view->m_bRadiusForward, turned);
        } else {
            view->OnAngleBackward();
            view->m_nAngleElapsedMs = start;
            view->OnTimer(view->m_nAngleTimer);
            QCOMPARE(view->m_nAngleElapsedMs, after);
            QCOMPARE(view->m_bAngleForward, turned);
            Repaint();
            QCOMPARE(view->m_nAngleSliderPos, 0);
            QCOMPARE(view->m_sliderAngle->value(), 1);
        }
    }

    void firstAnimationMeasuresThePeriodOverFourRepaints()
    {
        view->m_nAngleSliderPos = 100;
        view->OnAngleForward();
        const int loci = view->m_engine.m_nLoci;
        view->m_engine.m_nLoci = 7; // a measuring paint must not recompute
        // Each measuring paint asks for the next; paint one at a time here.
        for (int i = 0; i < 3; ++i) {
            view->repaint();
            QCOMPARE(CWhorlanView::s_nCalibrationCount, i + 1);
            QCOMPARE(view->m_nTimerPeriodMs, 0);
            QCOMPARE(view->m_engine.m_nLoci, 7);
            clock.now += 40;
        }
        QCOMPARE(CWhorlanView::s_nCalibrationStartMs, 1000LL);
        clock.now = 1004; // under 10 ms: no period yet, measured again from the same start
        view->repaint();
        QCOMPARE(view->m_nTimerPeriodMs, 0);
        QCOMPARE(CWhorlanView::s_nCalibrationCount, 3);
        clock.now = 1257;
        view->repaint();
        QCOMPARE(view->m_nTimerPeriodMs, 25);
        QCOMPARE(view->m_engine.m_nLoci, 7);
        view->repaint();
        QVERIFY(view->m_engine.m_nLoci != 7);
        QVERIFY(loci > 0);
    }

    void measuringRepaintsFollowOneAnotherByThemselves()
    {
        view->OnRadiusForward();
        view->update();
        QTRY_COMPARE(CWhorlanView::s_nCalibrationCount, 3);
    }

    void ticksWhileThePanelIsOpenDoNotRepaint()
    {
        view->m_nTimerPeriodMs = 30;
        view->OnRadiusForward();
        QCoreApplication::processEvents();
        const int before = view->paints;
        view->m_bDialogOpen = true;
        const long long elapsed = view->m_nRadiusElapsedMs;
        view->OnTimer(view->m_nRadiusTimer);
        QCoreApplication::processEvents();
        QCOMPARE(view->m_nRadiusElapsedMs, elapsed + 30);
        QCOMPARE(view->paints, before);

        view->m_bDialogOpen = false;
        view->OnTimer(view->m_nRadiusTimer);
        QTRY_VERIFY(view->paints > before);
    }

    // The control panel sets the flag that keeps ticks from repainting for
    // exactly as long as it is up, whether it closes with OK or Cancel.
    void dialogOpenFlagOnlyWhileRunning_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void dialogOpenFlagOnlyWhileRunning()
    {
        QFETCH(bool, ok);
        QVERIFY(!view->m_bDialogOpen);
        bool openDuringRun = false;
        bool ran = false;
        view->m_runControlPanel = [&](CControlPanelDlg& d) {
            ran = true;
            openDuringRun = view->m_bDialogOpen;
            d.show();
            d.findChild<QPushButton*>(ok ? "buttonOK" : "buttonCancel")->click();
            return d.result();
        };
        view->OnControlSettings();
        QVERIFY(ran);
        QVERIFY(openDuringRun);
        QVERIFY(!view->m_bDialogOpen);
    }

    void longestTripTimeDoesNotOverflow()
    {
        view->m_nTimerPeriodMs = 30;
        view->m_nAngleTripSeconds = 2000000000;
        view->m_nAngleSliderPos = 134;
        view->OnAngleForward();
        QCOMPARE(view->m_nAngleElapsedMs, 1000000000000LL);
        view->m_nAngleElapsedMs = 2000000000000LL - 10;
        view->OnTimer(view->m_nAngleTimer);
        QVERIFY(!view->m_bAngleForward);
        Repaint();
        QCOMPARE(view->m_nAngleSliderPos, 269);
    }

    void stopLeavesThumbAndPatternAndClearsThePick()
    {
        view->m_nTimerPeriodMs = 30;
        view->OnAngleForward();
        view->OnTimer(view->m_nAngleTimer);
        Repaint();
        const int thumb = view->m_sliderAngle->value();
        const double angle = view->m_engine.m_dAngleStep;
        view->m_bFractionSelected = true;
        view->OnAngleStop();
        QVERIFY(!view->m_bAngleAnimating);
        QVERIFY(!view->m_bFractionSelected);
        QCOMPARE(view->m_nAngleTimer, 0);
        Repaint();
        QCOMPARE(view->m_sliderAngle->value(), thumb);
        QCOMPARE(view->m_engine.m_dAngleStep, angle);
        view->OnAngleStop(); // twice: no effect
        view->OnRadiusStop();
        QVERIFY(!view->m_bRadiusAnimating);
    }

    void buttonsDriveTheAnimation()
    {
        view->m_nTimerPeriodMs = 30;
        view->m_btnRadiusForward->click();
        QVERIFY(view->m_bRadiusAnimating && view->m_bRadiusForward);
        view->m_btnRadiusBackward->click();
        QVERIFY(view->m_bRadiusAnimating && !view->m_bRadiusForward);
        view->m_btnRadiusStop->click();
        QVERIFY(!view->m_bRadiusAnimating);
        view->m_btnAngleBackward->click();
        QVERIFY(view->m_bAngleAnimating && !view->m_bAngleForward);
        view->m_btnAngleStop->click();
        QVERIFY(!view->m_bAngleAnimating);
    }

    // One trip lasts its trip time, whatever step the repaints measured and
    // whether or not the timer was restarted with the measured step: the
    // ticks come every timer interval (or only every `every` intervals, the
    // others lost to long paints), and the trip ends when the elapsed time
    // passes its limit.
    void tripLastsItsTripTime_data()
    {
        QTest::addColumn<int>("measured");
        QTest::addColumn<bool>("restarted");
        QTest::addColumn<int>("every");
        for (int step : {1, 10, 40}) {
            QTest::addRow("step %d ms, first timer", step) << step << false << 1;
            QTest::addRow("step %d ms, restarted", step) << step << true << 1;
            QTest::addRow("step %d ms, every third tick lost", step) << step << true << 3;
        }
        QTest::addRow("a long stall is not made up") << 10 << true << 100;
    }

    void tripLastsItsTripTime()
    {
        QFETCH(int, measured);
        QFETCH(bool, restarted);
        QFETCH(int, every);
        view->OnAngleForward();
        Calibrate(measured);
        QCOMPARE(view->m_nTimerPeriodMs, measured);
        if (restarted)
            view->OnAngleForward();
        QCOMPARE(view->m_nAngleElapsedMs, 0LL);
        const int interval = TimerInterval(view->m_nAngleTimer);
        QCOMPARE(interval, std::max(restarted ? measured : 0, 10));

        if (every == 100) {
            // Stalled for a second: a quarter of a second is made up.
            clock.now += 1000;
            view->OnTimer(view->m_nAngleTimer);
            QCOMPARE(view->m_nAngleElapsedMs, 250LL);
            return;
        }
        long long wallMs = 0;
        int thumbAtHalf = -1;
        while (view->m_bAngleForward && wallMs < 100000) {
            wallMs += interval * every;
            clock.now += interval * every;
            view->OnTimer(view->m_nAngleTimer);
            if (thumbAtHalf < 0 && wallMs >= 2000) {
                Repaint();
                thumbAtHalf = view->m_sliderAngle->value();
            }
        }
        QVERIFY2(qAbs(wallMs - 4000) <= 400, QByteArray::number(wallMs).constData());
        // Half the trip time moves the thumb half the groove.
        QVERIFY2(qAbs(thumbAtHalf - 134) <= 14, QByteArray::number(thumbAtHalf).constData());
        Repaint();
        QCOMPARE(view->m_sliderAngle->value(), view->m_nSliderRange);
    }

    // Ticks before the step is known move nothing.
    void ticksBeforeTheMeasurementMoveNothing()
    {
        view->OnRadiusForward();
        view->OnTimer(view->m_nRadiusTimer);
        QCOMPARE(view->m_nRadiusElapsedMs, 0LL);
    }

    // A shorter trip accepted in the control panel while the slider plays:
    // the elapsed time continues from the end it passed, turning there, and
    // neither thumb nor angle leaves the slider's range.
    void shorterTripWhilePlayingStaysInRange_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<long long>("elapsed");
        QTest::addColumn<long long>("fitted");
        QTest::addColumn<bool>("forwardAfter");
        QTest::newRow("forward, past the new end") << true << 3000LL << 1000LL << false;
        QTest::newRow("backward, past the new end") << false << 3000LL << 1000LL << false;
        QTest::newRow("within the new trip") << true << 600LL << 600LL << true;
    }

    void shorterTripWhilePlayingStaysInRange()
    {
        QFETCH(bool, forward);
        QFETCH(long long, elapsed);
        QFETCH(long long, fitted);
        QFETCH(bool, forwardAfter);
        view->m_nTimerPeriodMs = 30;
        view->m_nAngleSliderPos = 200;
        if (forward)
            view->OnAngleForward();
        else
            view->OnAngleBackward();
        view->m_nAngleElapsedMs = elapsed;

        int result = -1;
        view->m_runControlPanel = [&result](CControlPanelDlg& dialog) {
            dialog.show();
            dialog.Edit(CControlPanelDlg::IDC_ANGLE_TRIP_SECONDS)->setText(QStringLiteral("1"));
            dialog.OnOK();
            result = dialog.result();
            return result;
        };
        view->OnControlSettings();
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(view->m_nAngleTripSeconds, 1);
        QCOMPARE(view->m_nAngleElapsedMs, fitted);
        QCOMPARE(view->m_bAngleForward, forwardAfter);

        // Every repaint of the next trip keeps the thumb and the angle on
        // the slider.
        for (int tick = 0; tick < 80; ++tick) {
            view->OnTimer(view->m_nAngleTimer);
            Repaint();
            QVERIFY(view->m_nAngleSliderPos >= 0 && view->m_nAngleSliderPos <= view->m_nSliderRange);
            QVERIFY(view->m_sliderAngle->value() >= 1 && view->m_sliderAngle->value() <= view->m_nSliderRange);
            const double fraction = view->m_engine.m_dAngleStep / view->m_dTwoPi;
            QVERIFY2(fraction <= view->m_dAngleHigh * 269 / 268 + 1e-12, QByteArray::number(fraction).constData());
            QVERIFY(fraction >= view->m_dAngleLow);
        }
    }

    void realTimersTickAndMoveTheThumb()
    {
        view->realTicks = true;
        view->m_nTimerPeriodMs = 10;
        view->m_nRadiusTripSeconds = 1;
        view->OnRadiusForward();
        QTRY_VERIFY_WITH_TIMEOUT(view->m_sliderRadius->value() > 20, 5000);
    }
};

QTEST_MAIN(AnimationTest)
#include "AnimationTest.moc"
