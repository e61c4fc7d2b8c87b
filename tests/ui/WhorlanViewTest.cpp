// The view as a user drives it: layout, sliders, spin control, toggles and
// fraction picks, on the offscreen platform.

#include "ui/WhorlanView.h"
#include "RecordingSurface.h"
#include "render/PatternPlot.h"
#include "render/qt/QtDrawSurface.h"
#include "ui/SpinButtonCtrl.h"

#include <QPainter>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <cstring>
#include <memory>

class WhorlanViewTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CWhorlanView> view;

    // A view at the form's size, laid out and shown, as the frame starts it.
    void Start(int width = FORM_WIDTH, int height = FORM_HEIGHT)
    {
        view = std::make_unique<CWhorlanView>();
        view->resize(width, height);
        view->OnInitialUpdate();
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }

    void Resize(int width, int height)
    {
        view->resize(width, height);
        QCoreApplication::processEvents();
        QCOMPARE(view->width(), width);
    }

    std::string FractionText()
    {
        CRecordingSurface dc;
        view->m_pFractionControl->Draw(&dc);
        return dc.Of(CRecordingSurface::Op::TextOut).back().text;
    }

    // A click in the selector on cell n of the row with denominator d (no
    // prime rows), from the control's own geometry.
    QPoint CellPoint(int n, int d)
    {
        const CFractionControl& c = *view->m_pFractionControl;
        const double cell = static_cast<double>(c.m_nTotalWidth - 2 * c.m_nMargin) / d;
        const int x = c.m_nLeft + 3 - c.m_nMargin + static_cast<int>((n - 0.5) * cell);
        const int y = c.m_nTop + 3 - c.m_nMargin + (d - 2) * (c.m_nRowHeight + c.m_nGap) + 2;
        return {x, y};
    }

    void Click(QPoint p)
    {
        view->OnLButtonDown(p.x(), p.y());
        view->OnLButtonUp(p.x(), p.y());
    }

private slots:
    void cleanup() { view.reset(); }

    void layoutOfTheFormSize()
    {
        Start();
        QCOMPARE(view->m_nSliderRange, 269);
        QCOMPARE(view->m_sliderAngle->geometry(), QRect(236, 24, 269, 18));
        QCOMPARE(view->m_sliderRadius->geometry(), QRect(236, 73, 269, 18));
        QCOMPARE(view->m_nPatternWidth, 627);
        QCOMPARE(view->m_nPatternHeight, 194);
        QVERIFY(view->m_rcFractionPanel == (Rect{627, 135, 836, 329}));
        QCOMPARE(view->m_pFractionControl->m_nLeft, 630);
        QCOMPARE(view->m_pFractionControl->m_nTop, 138);
        // The first layout leaves both thumbs at their lowest position.
        QCOMPARE(view->m_sliderAngle->value(), 1);
        QCOMPARE(view->m_sliderRadius->value(), 1);
        QCOMPARE(view->m_sliderAngle->minimum(), 1);
        QCOMPARE(view->m_sliderAngle->maximum(), 269);
        QVERIFY(view->m_engine.m_nLoci > 0);
    }

    void layoutWithTheFractionPanel()
    {
        Start();
        view->OnShowFractionControl();
        QCOMPARE(view->m_nPatternWidth, 418);
        QVERIFY(view->m_rcFractionPanel == (Rect{418, 135, 627, 329}));
        QCOMPARE(view->m_pFractionControl->m_nLeft, 421);
        QCOMPARE(view->m_pFractionControl->m_nTop, 138);

        view->OnShowSliders();
        QCOMPARE(view->m_nPatternHeight, 329);
        QVERIFY(view->m_rcFractionPanel == (Rect{418, 0, 627, 329}));
        QCOMPARE(view->m_pFractionControl->m_nLeft, 421);
        QCOMPARE(view->m_pFractionControl->m_nTop, 0);
    }

    void wideningRescalesTheThumbs()
    {
        Start();
        QSlider* angle = view->m_sliderAngle;
        angle->setValue(100);
        QCOMPARE(view->m_nAngleSliderPos, 99);
        Resize(1000, FORM_HEIGHT);
        QCOMPARE(view->m_nSliderRange, 642);
        QCOMPARE(angle->width(), 642);
        QCOMPARE(angle->value(), 238); // position 99 of 268 is nearest 236.8 of 641
        // The radius still stands at its low bound, and so does its thumb.
        QCOMPARE(view->m_sliderRadius->value(), 1);
    }

    // Bits, not QCOMPARE's tolerance: a resize must leave the pattern's
    // separations exactly as the user set them.
    static bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

    void resizesKeepTheSeparations_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("wider") << QList<int>{700};
        QTest::newRow("much wider") << QList<int>{900};
        QTest::newRow("maximised") << QList<int>{1900};
        QTest::newRow("smallest width") << QList<int>{MIN_CLIENT_WIDTH};
        QTest::newRow("through the smallest width to a wide one") << QList<int>{MIN_CLIENT_WIDTH, 1200};
        QTest::newRow("a user dragging the border") << QList<int>{600, 500, 400, 361, MIN_CLIENT_WIDTH, 420, 1000};
    }

    // Angle and radius set from the keyboard as a user sets them, then the
    // window taken through a series of widths: the separations in force
    // never change and never leave their ranges, and back at the first size
    // the window (thumbs included) is the same picture, pixel for pixel.
    void resizesKeepTheSeparations()
    {
        QFETCH(QList<int>, widths);
        Start();
        QSlider* angle = view->m_sliderAngle;
        QTest::keyClick(angle, Qt::Key_Home);
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(angle, Qt::Key_PageUp);
        QVERIFY(view->m_nAngleSliderPos > 0);
        view->m_sliderRadius->setValue(31);
        const double angleStep = view->m_engine.m_dAngleStep;
        const double radiusStep = view->m_engine.m_dRadiusStep;
        const int interval = view->m_engine.SequenceInterval();
        const QImage before = view->grab().toImage();
        const int thumbA = angle->value();
        const int thumbR = view->m_sliderRadius->value();

        for (const int width : widths) {
            Resize(width, FORM_HEIGHT);
            QVERIFY2(Same(view->m_engine.m_dAngleStep, angleStep), QByteArray::number(width).constData());
            QVERIFY2(Same(view->m_engine.m_dRadiusStep, radiusStep), QByteArray::number(width).constData());
            QVERIFY(angle->value() >= 1 && angle->value() <= view->m_nSliderRange);
        }
        Resize(FORM_WIDTH, FORM_HEIGHT);
        QVERIFY(Same(view->m_engine.m_dAngleStep, angleStep));
        QVERIFY(Same(view->m_engine.m_dRadiusStep, radiusStep));
        QCOMPARE(view->m_engine.SequenceInterval(), interval);
        QCOMPARE(angle->value(), thumbA);
        QCOMPARE(view->m_sliderRadius->value(), thumbR);
        QVERIFY(view->grab().toImage() == before);
    }

    // After a resize the next move of a slider reads its thumb on the new
    // slider, as any move does.
    void theNextSlideAfterAResizeStartsFromTheThumb()
    {
        Start();
        view->m_sliderAngle->setValue(100);
        Resize(1000, FORM_HEIGHT);
        QCOMPARE(view->m_sliderAngle->value(), 238);
        QTest::keyClick(view->m_sliderAngle, Qt::Key_Right);
        QCOMPARE(view->m_nAngleSliderPos, 238);
        QVERIFY(Same(view->m_engine.m_dAngleStep,
                     (view->m_dAngleLow + 238.0 / 641 * (view->m_dAngleHigh - view->m_dAngleLow)) * view->m_dTwoPi));
        const double angleStep = view->m_engine.m_dAngleStep;
        Resize(FORM_WIDTH, FORM_HEIGHT);
        QVERIFY(Same(view->m_engine.m_dAngleStep, angleStep));
    }

    void aPickedFractionStaysPickedThroughResizes()
    {
        Start();
        view->OnShowFractionControl();
        Click(CellPoint(3, 5));
        QCOMPARE(view->m_engine.m_dAngleStep, view->m_dTwoPi * 0.6);
        for (const int width : {1000, MIN_CLIENT_WIDTH, FORM_WIDTH}) {
            Resize(width, FORM_HEIGHT);
            QVERIFY(view->m_bFractionSelected);
            QVERIFY(Same(view->m_engine.m_dAngleStep, view->m_dTwoPi * 0.6));
        }
    }

    void draggingTheAngleSliderToItsEnds()
    {
        Start();
        view->m_dAngleLow = 0.2;
        view->m_dAngleHigh = 0.7;
        view->m_bFractionSelected = true;
        view->m_sliderAngle->setValue(view->m_nSliderRange);
        QCOMPARE(view->m_nAngleSliderPos, view->m_nSliderRange - 1);
        QCOMPARE(view->m_engine.m_dAngleStep, 0.7 * view->m_dTwoPi);
        QVERIFY(!view->m_bFractionSelected);

        view->m_bFractionSelected = true;
        view->m_sliderAngle->setValue(1);
        QCOMPARE(view->m_nAngleSliderPos, 0);
        QCOMPARE(view->m_engine.m_dAngleStep, 0.2 * view->m_dTwoPi);
        QVERIFY(!view->m_bFractionSelected);

        const int before = view->m_nRadiusSliderPos;
        view->m_sliderRadius->setValue(50);
        QCOMPARE(view->m_nRadiusSliderPos, 49);
        QVERIFY(before != 49);
    }

    void narrowWindowKeepsASliderRangeOfTwo()
    {
        Start();
        QCOMPARE(view->minimumWidth(), MIN_CLIENT_WIDTH);
        Resize(MIN_CLIENT_WIDTH, FORM_HEIGHT);
        QCOMPARE(view->m_nSliderRange, 2);
        view->m_sliderAngle->setValue(2);
        QCOMPARE(view->m_engine.m_dAngleStep, view->m_dAngleHigh * view->m_dTwoPi);
    }

    void spinControlStaysWithinThePattern()
    {
        Start();
        view->OnConnectLoci();
        CSpinButtonCtrl* spin = view->m_spinConnectInterval;
        QVERIFY(spin->isVisible());
        QCOMPARE(view->m_editConnectInterval->text(), QString("1"));
        const int last = view->m_engine.m_nLoci - 1;
        QCOMPARE(spin->GetUpper(), last);

        spin->SetPos(last);
        view->m_nConnectInterval = last;
        spin->Step(+1);
        QCOMPARE(view->m_nConnectInterval, last);
        QCOMPARE(spin->GetPos(), last);

        spin->SetPos(0);
        spin->Step(-1);
        QCOMPARE(view->m_nConnectInterval, 0);
        QCOMPARE(spin->GetPos(), 0);

        spin->Step(+1);
        QCOMPARE(view->m_nConnectInterval, 1);
        QCOMPARE(view->m_editConnectInterval->text(), QString("1"));

        // A pattern that shrinks below the interval pulls both down.
        spin->SetPos(last);
        view->m_nConnectInterval = last;
        view->m_sliderRadius->setValue(view->m_nSliderRange);
        QVERIFY(view->m_engine.m_nLoci - 1 < last);
        QCOMPARE(view->m_nConnectInterval, view->m_engine.m_nLoci - 1);
        QCOMPARE(spin->GetPos(), view->m_engine.m_nLoci - 1);
    }

    // The interval's edit box steps with the arrow keys as the spin
    // buttons do, and keeps to the same bounds; other keys change nothing.
    void intervalEditStepsWithTheArrowKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("expected");
        QTest::newRow("right") << int(Qt::Key_Right) << 5 << 6;
        QTest::newRow("up") << int(Qt::Key_Up) << 5 << 6;
        QTest::newRow("left") << int(Qt::Key_Left) << 5 << 4;
        QTest::newRow("down") << int(Qt::Key_Down) << 5 << 4;
        QTest::newRow("left at 0") << int(Qt::Key_Left) << 0 << 0;
        QTest::newRow("a digit") << int(Qt::Key_7) << 5 << 5;
    }

    void intervalEditStepsWithTheArrowKeys()
    {
        QFETCH(int, key);
        QFETCH(int, start);
        QFETCH(int, expected);
        Start();
        view->OnConnectLoci();
        view->m_spinConnectInterval->SetPos(start);
        view->m_nConnectInterval = start;
        QLineEdit* edit = view->m_editConnectInterval;
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key(key));
        QCOMPARE(view->m_nConnectInterval, expected);
        QCOMPARE(view->m_spinConnectInterval->GetPos(), expected);
        QCOMPARE(edit->text(), QString::number(expected));
    }

    // The off-screen image at device pixel ratio 1 is the painting code's
    // own picture on a plain image, pixel for pixel. At ratio 2 it holds
    // twice the pixels each way and is drawn at that resolution, not
    // enlarged: circle edges step within the 2 x 2 blocks that a doubled
    // picture keeps uniform, and the picture is the same one (as much of it
    // in the circles' blue).
    void offscreenImageIsPaintedAtTheDevicePixelRatio()
    {
        Start();
        const QRect pattern(0, 135, FORM_WIDTH, view->m_nPatternHeight);
        auto blueIn = [](const QImage& image, const QRect& area) {
            int count = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    count += image.pixel(x, y) == qRgb(0, 0, 200);
            return count;
        };

        view->PaintOffscreen(1.0);
        QCOMPARE(view->m_offscreen.devicePixelRatio(), 1.0);
        QImage plain(FORM_WIDTH, FORM_HEIGHT, QImage::Format_RGB32);
        {
            QPainter painter(&plain);
            CQtDrawSurface surface(painter);
            PaintPatternPlot(surface, *view, view->m_engine, view->m_resources, view->m_pFractionControl.get());
        }
        QCOMPARE(view->m_offscreen.copy(0, 0, FORM_WIDTH, FORM_HEIGHT), plain);
        const int blue = blueIn(plain, pattern);
        QVERIFY(blue > 1000);

        view->PaintOffscreen(2.0);
        const QImage sharp = view->m_offscreen;
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        QVERIFY(sharp.width() >= 2 * FORM_WIDTH && sharp.height() >= 2 * FORM_HEIGHT);
        int mixed = 0;
        for (int y = 2 * pattern.top(); y < 2 * (pattern.bottom() + 1); y += 2)
            for (int x = 0; x < 2 * FORM_WIDTH; x += 2) {
                const QRgb c = sharp.pixel(x, y);
                mixed += sharp.pixel(x + 1, y) != c || sharp.pixel(x, y + 1) != c || sharp.pixel(x + 1, y + 1) != c;
            }
        QVERIFY2(mixed > 200, QByteArray::number(mixed).constData());
        const int sharpBlue =
            blueIn(sharp, QRect(2 * pattern.x(), 2 * pattern.y(), 2 * pattern.width(), 2 * pattern.height()));
        QVERIFY2(qAbs(sharpBlue - 4 * blue) < 4 * blue / 10,
                 qPrintable(QStringLiteral("%1 vs 4 x %2").arg(sharpBlue).arg(blue)));

        // A fractional ratio gets whole device pixels enough for the client.
        view->PaintOffscreen(1.5);
        QVERIFY(view->m_offscreen.width() >= 941 && view->m_offscreen.height() >= 719);
        QCOMPARE(view->m_offscreen.devicePixelRatio(), 1.5);
    }

    // Graph heights the control panel accepts but the window cannot hold:
    // the setting stays, the strip is cut so that the pattern keeps a row,
    // the graph's title stays in the window below the slider strip, and
    // the fraction panel's frame keeps out of the slider strip.
    void tallGraphIsCutToTheWindow_data()
    {
        QTest::addColumn<int>("graphHeight");
        QTest::addColumn<bool>("panel");
        QTest::newRow("1000") << 1000 << false;
        QTest::newRow("400 with the fraction panel") << 400 << true;
    }

    void tallGraphIsCutToTheWindow()
    {
        QFETCH(int, graphHeight);
        QFETCH(bool, panel);
        Start();
        view->m_nGraphHeight = graphHeight;
        view->m_bShowFractionControl = panel;
        view->RefreshPattern();
        QCOMPARE(view->m_nGraphHeight, graphHeight);
        QCOMPARE(view->m_nPatternHeight, 1);
        QCOMPARE(view->GraphStripHeight(), FORM_HEIGHT - 135 - 1);

        CRecordingSurface dc;
        PaintPatternPlot(dc, *view, view->m_engine, view->m_resources, view->m_pFractionControl.get());
        bool titled = false;
        for (const auto& call : dc.Of(CRecordingSurface::Op::TextOut))
            if (call.text == "Density of space") {
                titled = true;
                QVERIFY(call.y1 >= 135 && call.y1 + 12 <= FORM_HEIGHT);
            }
        QVERIFY(titled);
        if (panel) {
            QCOMPARE(view->m_rcFractionPanel.top, 135);
            QVERIFY(view->m_rcFractionPanel.bottom > view->m_rcFractionPanel.top);
            for (const auto& call : dc.Of(CRecordingSurface::Op::LineTo))
                if (call.x1 == view->m_rcFractionPanel.left && call.x2 == view->m_rcFractionPanel.left)
                    QVERIFY(std::min(call.y1, call.y2) >= 135);
        }
    }

    void graphsExcludeEachOther()
    {
        Start();
        const int withGraph = view->m_nPatternHeight;
        view->OnShowRadiusGraph();
        QVERIFY(view->m_bShowRadiusGraph);
        QVERIFY(!view->m_bShowDensityGraph);
        QCOMPARE(view->m_nPatternHeight, withGraph);
        view->OnShowRadiusGraph();
        QVERIFY(!view->m_bShowRadiusGraph);
        QVERIFY(!view->m_bShowDensityGraph);
        QCOMPARE(view->m_nPatternHeight, withGraph + 150);
        view->OnShowDensityGraph();
        QVERIFY(view->m_bShowDensityGraph);
        QCOMPARE(view->m_nPatternHeight, withGraph);
    }

    void simpleTogglesFlipTheirFlag()
    {
        Start();
        view->OnShowBonds();
        QVERIFY(!view->m_bShowBonds);
        view->OnNumberLoci();
        QVERIFY(view->m_bNumberLoci);
        QAction item;
        item.setCheckable(true);
        view->OnUpdateNumberLoci(&item);
        QVERIFY(item.isChecked());
        view->OnUpdateShowBonds(&item);
        QVERIFY(!item.isChecked());
        item.setEnabled(true);
        view->OnUpdateCreateSurfacePlot(&item);
        QVERIFY(!item.isEnabled());
    }

    void sliderStripHidesAndShowsItsControls()
    {
        Start();
        view->OnConnectLoci();
        view->OnShowSliders();
        QVERIFY(!view->m_bShowSliders);
        for (QWidget* w : view->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(!w->isVisible(), qPrintable(w->metaObject()->className()));

        // Lines off while hidden, then the strip back: the pair stays hidden.
        view->OnConnectLoci();
        view->OnShowSliders();
        QVERIFY(view->m_sliderAngle->isVisible());
        QVERIFY(view->m_btnRadiusStop->isVisible());
        QVERIFY(!view->m_spinConnectInterval->isVisible());

        // Lines on while the strip is hidden: the pair waits for the strip.
        view->OnShowSliders();
        view->OnConnectLoci();
        QVERIFY(!view->m_spinConnectInterval->isVisible());
        view->OnShowSliders();
        QVERIFY(view->m_spinConnectInterval->isVisible());
        QVERIFY(view->m_editConnectInterval->isVisible());
    }

    void connectingLinesResetTheInterval()
    {
        Start();
        view->m_nConnectInterval = 5;
        view->m_spinConnectInterval->SetPos(5);
        view->OnConnectLoci();
        QCOMPARE(view->m_nConnectInterval, 1);
        QCOMPARE(view->m_editConnectInterval->text(), QString("1"));
        view->OnConnectLoci();
        QVERIFY(!view->m_spinConnectInterval->isVisible());
    }

    void fractionSelectorStartsFromTheAngleInForce()
    {
        Start();
        view->m_dAngleLow = 0.3;
        view->m_dAngleHigh = 0.3;
        view->RefreshPattern();
        view->OnShowFractionControl();
        QVERIFY(qAbs(view->m_dSelectedFraction - 0.3) < 1e-12);
        QVERIFY(!view->m_bFractionSelected);

        // A click in the panel that hits no cell keeps the angle.
        const Rect panel = view->m_rcFractionPanel;
        Click(QPoint(panel.right - 2, panel.bottom - 2));
        QVERIFY(view->m_bFractionSelected);
        view->RefreshPattern();
        QVERIFY(qAbs(view->m_engine.m_dAngleStep / view->m_dTwoPi - 0.3) < 1e-12);
    }

    void pickingThreeFifths()
    {
        Start();
        view->OnShowFractionControl();
        QCOMPARE(FractionText(), std::string("1 / 1   =   1.000"));
        Click(CellPoint(3, 5));
        QVERIFY(view->m_bFractionSelected);
        QCOMPARE(view->m_dSelectedFraction, 0.6);
        QCOMPARE(view->m_engine.m_dAngleStep, view->m_dTwoPi * 0.6);
        QCOMPARE(FractionText(), std::string("3 / 5   =   0.600"));
        QCOMPARE(view->m_nAngleSliderPos, static_cast<int>(0.6 * 269));
        QCOMPARE(view->m_sliderAngle->value(), static_cast<int>(0.6 * 269));

        // The same cell again changes nothing: no thumb move, no recompute.
        view->m_nAngleSliderPos = 5;
        Click(CellPoint(3, 5));
        QCOMPARE(view->m_nAngleSliderPos, 5);

        // A drag with the button held picks each new cell it enters.
        const QPoint start = CellPoint(1, 4);
        view->OnLButtonDown(start.x(), start.y());
        QCOMPARE(view->m_dSelectedFraction, 0.25);
        const QPoint next = CellPoint(2, 4);
        view->OnMouseMove(next.x(), next.y());
        QCOMPARE(view->m_dSelectedFraction, 0.5);
        view->OnLButtonUp(next.x(), next.y());
        const QPoint after = CellPoint(3, 4);
        view->OnMouseMove(after.x(), after.y());
        QCOMPARE(view->m_dSelectedFraction, 0.5);

        // Turning the selector off returns the angle to the slider.
        view->OnShowFractionControl();
        QVERIFY(!view->m_bFractionSelected);
        QCOMPARE(view->m_engine.m_dAngleStep, (view->m_dAngleLow + static_cast<double>(view->m_nAngleSliderPos) / 268 *
                                                                       (view->m_dAngleHigh - view->m_dAngleLow)) *
                                                  view->m_dTwoPi);
    }

    void pickOutsideTheSliderRangeLeavesTheThumb()
    {
        Start();
        view->m_dAngleHigh = 0.5;
        view->OnShowFractionControl();
        const int thumb = view->m_sliderAngle->value();
        Click(CellPoint(3, 4));
        QCOMPARE(view->m_engine.m_dAngleStep, view->m_dTwoPi * 0.75);
        QCOMPARE(view->m_sliderAngle->value(), thumb);
    }

    void everyToggleStartsANewSelector()
    {
        Start();
        view->OnShowFractionControl();
        Click(CellPoint(3, 5));
        QCOMPARE(FractionText(), std::string("3 / 5   =   0.600"));
        view->OnNumberLoci();
        QCOMPARE(FractionText(), std::string("1 / 1   =   1.000"));
        QCOMPARE(view->m_engine.m_dAngleStep, view->m_dTwoPi * 0.6);
    }

    void paintsThePatternIntoTheWindow()
    {
        Start();
        const QImage shot = view->grab().toImage();
        QCOMPARE(shot.size(), QSize(FORM_WIDTH, FORM_HEIGHT));
        // The frame of the density graph's strip and of the slider strip.
        QCOMPARE(shot.pixelColor(300, FORM_HEIGHT - 1), QColor(0, 0, 200));
        QCOMPARE(shot.pixelColor(300, 134), QColor(0, 0, 200));
    }
};

QTEST_MAIN(WhorlanViewTest)
#include "WhorlanViewTest.moc"
