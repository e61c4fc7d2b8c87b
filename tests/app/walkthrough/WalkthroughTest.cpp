// Qt's headers first: moc reads this file on an include path that reaches
// the C++ library's own headers, and parses <compare> only after Qt's.
#include <QTest>

#include "app/GrowArguments.h"
#include "app/MainFrame.h"
#include "app/ToolWindows.h"
#include "figures/Palette.h"
#include "growth/Bifurcation.h"
#include "ui/ScreenFit.h"
#include "ui/grow/BifurcationPage.h"
#include "ui/grow/DiskPage.h"
#include "ui/grow/GrowWindow.h"
#include "ui/grow/GrownRunPage.h"
#include "ui/grow/InhibitionPage.h"
#include "ui/grow/RevealControls.h"
#include "ui/measure/MeasureWindow.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWindow>

// The Measure and Grow windows as a user meets them: on a real X server
// with a window manager that frames them, at the scale factor of the run.
// What is checked is read off the screen itself: the framed window lies on
// the screen, and the spirals are there in the figures' colours.
class WalkthroughTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void measureWindowCountsAPhotographedHead();
    void growWindowGrowsTheInhibitionModel();
    void growWindowStacksDisksAndSweepsTheDiagram();

private:
    // Waits until the window manager has framed `window` and the frame has
    // settled where it goes.
    static bool WaitForFrame(QWidget& window);
    // The screen as it is now, and the part of it `window` covers, in the
    // screenshot's device pixels; saved as NAME-SCALE.png.
    QImage Screenshot(QWidget& window, const QString& name, QRect& covered) const;
    // Pixels of `image` within `rect` within `tolerance` of `colour` in each
    // channel.
    static int CountColour(const QImage& image, const QRect& rect, const QColor& colour, int tolerance);
    // Screenshots `window` as NAME; says how the two families' colours fall
    // short of one pixel in `share` of the window's each, or nothing.
    QString MissingFamilies(QWidget& window, const QString& name, int share) const;

    std::unique_ptr<CMainFrame> m_frame;
    QStringList m_messages;
};

void WalkthroughTest::init()
{
    m_messages.clear();
    m_frame = std::make_unique<CMainFrame>();
    m_frame->InitialUpdateFrame();
    FitWindowToScreen(*m_frame, m_frame->size());
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    m_frame->GetToolWindows().m_message = [this](const QString& text) { m_messages << text; };
}

void WalkthroughTest::cleanup()
{
    for (CMeasureWindow* window : m_frame->GetToolWindows().MeasureWindows())
        window->SetUnsavedQuestion([] { return QMessageBox::Discard; });
    m_frame->close();
    m_frame.reset();
}

bool WalkthroughTest::WaitForFrame(QWidget& window)
{
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    // openbox adds its title bar and borders after mapping the window.
    if (!QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }, 5000))
        return false;
    // Settled: the same frame over half a second.
    QRect last;
    int same = 0;
    return QTest::qWaitFor(
        [&] {
            same = window.frameGeometry() == last ? same + 1 : 0;
            last = window.frameGeometry();
            QTest::qWait(100);
            return same >= 5;
        },
        10000);
}

QImage WalkthroughTest::Screenshot(QWidget& window, const QString& name, QRect& covered) const
{
    QScreen* screen = window.screen();
    const QImage shot = screen->grabWindow(0).toImage();
    const qreal ratio = qreal(shot.width()) / screen->geometry().width();
    const QRect frame = window.frameGeometry().translated(-screen->geometry().topLeft());
    covered = QRect(qRound(frame.x() * ratio), qRound(frame.y() * ratio), qRound(frame.width() * ratio),
                    qRound(frame.height() * ratio));
    const QString folder = qEnvironmentVariable("WHORLAN_SCREENSHOTS");
    if (!folder.isEmpty()) {
        // The whole screen, and the framed window alone.
        const QString suffix = QLatin1Char('-') + qEnvironmentVariable("WHORLAN_SCALE_NAME") + QStringLiteral(".png");
        shot.save(QDir(folder).filePath(name + QStringLiteral("-screen") + suffix));
        shot.copy(covered).save(QDir(folder).filePath(name + suffix));
    }
    return shot;
}

int WalkthroughTest::CountColour(const QImage& image, const QRect& rect, const QColor& colour, int tolerance)
{
    int count = 0;
    const QRect within = rect.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) <= tolerance &&
                std::abs(pixel.green() - colour.green()) <= tolerance &&
                std::abs(pixel.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

QString WalkthroughTest::MissingFamilies(QWidget& window, const QString& name, int share) const
{
    QRect covered;
    const QImage shot = Screenshot(window, name, covered);
    const int least = covered.width() * covered.height() / share;
    const int first = CountColour(shot, covered, FirstFamilyColour(), 24);
    const int second = CountColour(shot, covered, SecondFamilyColour(), 24);
    if (first >= least && second >= least)
        return QString();
    return QStringLiteral("%1 and %2 pixels of the two families, at least %3 wanted").arg(first).arg(second).arg(least);
}

void WalkthroughTest::measureWindowCountsAPhotographedHead()
{
    CMeasureWindow* window = m_frame->GetToolWindows().OpenMeasureWindow(QStringLiteral(WHORLAN_HEAD_PHOTO));
    QVERIFY2(window, qPrintable(m_messages.join(u'\n')));
    QVERIFY(WaitForFrame(*window));
    QTRY_VERIFY_WITH_TIMEOUT(window->AnalysisCurrent(), 20000);
    QTest::qWait(300);

    const QRect available = window->screen()->availableGeometry();
    QVERIFY2(available.contains(window->frameGeometry()), qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                                                                         .arg(window->frameGeometry().x())
                                                                         .arg(window->frameGeometry().y())
                                                                         .arg(window->frameGeometry().width())
                                                                         .arg(window->frameGeometry().height())
                                                                         .arg(available.width())
                                                                         .arg(available.height())));

    // Both families of spirals are drawn over the photograph, each in its
    // own colour, and enough of each to be seen at this size.
    const QString missing = MissingFamilies(*window, QStringLiteral("measure"), 2000);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    // The head was painted at the golden angle.
    const QJsonObject analysis = QJsonDocument::fromJson(window->AnalysisJson().toUtf8()).object();
    QVERIFY(std::abs(analysis.value(QStringLiteral("divergence_degrees")).toDouble() - 137.5078) < 0.01);
}

void WalkthroughTest::growWindowGrowsTheInhibitionModel()
{
    GrowRequest request = DefaultGrowRequest(GrowModel::Inhibition);
    CGrowWindow* window = m_frame->GetToolWindows().OpenGrowWindow(request);
    QVERIFY(window);
    QVERIFY(WaitForFrame(*window));
    window->WaitForWork();
    CInhibitionPage& page = window->Inhibition();
    QCOMPARE(page.Total(), request.inhibition.count);
    while (page.Revealed() < page.Total())
        page.Reveal().Step();
    window->WaitForWork();
    QTest::qWait(300);

    const QRect available = window->screen()->availableGeometry();
    QVERIFY(available.contains(window->frameGeometry()));
    const QString missing = MissingFamilies(*window, QStringLiteral("grow"), 4000);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
}

void WalkthroughTest::growWindowStacksDisksAndSweepsTheDiagram()
{
    CGrowWindow* window = m_frame->GetToolWindows().OpenGrowWindow(DefaultGrowRequest(GrowModel::Disks));
    QVERIFY(WaitForFrame(*window));
    window->WaitForWork();
    CDiskPage& disks = window->Disks();
    while (disks.Revealed() < disks.Total())
        disks.Reveal().Step();
    window->WaitForWork();
    QTest::qWait(300);
    QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
    // The front's links up and down and the spirals, in the two colours.
    const QString missing = MissingFamilies(*window, QStringLiteral("disks"), 4000);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));

    GrowRequest sweep = DefaultGrowRequest(GrowModel::Bifurcation);
    sweep.bifurcation.increments = 12;
    sweep.bifurcation.count = 60;
    m_frame->GetToolWindows().OpenGrowWindow(sweep);
    const std::string refused = window->StartBifurcation();
    QVERIFY2(refused.empty(), refused.c_str());
    window->WaitForWork();
    QCOMPARE(int(window->Bifurcation().Points().size()),
             sweep.bifurcation.increments * int(sweep.bifurcation.starts.size()));
    QTest::qWait(300);
    QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
    QRect covered;
    Screenshot(*window, QStringLiteral("bifurcation"), covered);
}

QTEST_MAIN(WalkthroughTest)
#include "WalkthroughTest.moc"
