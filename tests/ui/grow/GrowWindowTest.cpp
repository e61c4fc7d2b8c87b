// The Grow window: its runs stepped to their end print as the command line
// prints the same options, its controls move through a run, it refuses what
// the command line refuses, and its background work ends when asked.

#include "ui/grow/GrowWindow.h"
#include "ui/grow/BifurcationPage.h"
#include "ui/grow/BifurcationView.h"
#include "ui/grow/DiskPage.h"
#include "ui/grow/InhibitionPage.h"
#include "ui/grow/RevealControls.h"

#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace {

// The page's field for a command-line option.
QLineEdit* Field(QWidget& page, const QString& option)
{
    // Keys are spelled as the command line spells them, and values are the accessible names that
    // Field compares in full, so a renamed label on a page must be renamed here too or its option
    // is no longer found.
    static const QMap<QString, QString> names = {
        {"--g", "Growth per period G"},
        {"--exponent", "Inhibition exponent"},
        {"--start", "Start primordia N:D"},
        {"--radius", "Radius START:END"},
        {"--slope", "Slope"},
        {"--noise", "Noise"},
        {"--seed", "Seed of the noise"},
        {"--g-range", "Range of G, LO:HI"},
        {"--increments", "Number of values of G"},
        {"--starts", "Start divergences"},
    };
    // The table has no entry for --count, because its label differs from page to page. value()
    // then gives an empty name, which the block below replaces.
    QString name = names.value(option);
    if (option == "--count") {
        // The page's dynamic type picks the label, and a page that is neither of the two casts is
        // taken for the bifurcation page.
        name = qobject_cast<CInhibitionPage*>(&page) ? "Number of primordia"
               : qobject_cast<CDiskPage*>(&page)     ? "Number of disks"
                                                     : "Primordia of each run";
    }
    // findChildren searches the whole tree under the page, and the first edit with the name is
    // returned, so a name has to be unique within its page.
    for (QLineEdit* edit : page.findChildren<QLineEdit*>()) {
        if (edit->accessibleName() == name)
            return edit;
    }
    return nullptr;
}

// Looks through all buttons below the widget and returns the first with this accessible name, or
// null when there is none. Callers check the result before they use it.
QPushButton* Button(QWidget& widget, const QString& accessibleName)
{
    for (QPushButton* button : widget.findChildren<QPushButton*>()) {
        if (button->accessibleName() == accessibleName)
            return button;
    }
    return nullptr;
}

// Puts "--option value" pairs into the page's fields.
bool Fill(QWidget& page, const QStringList& options)
{
    // Options and values alternate, so i moves by two. An option left without a value at the end
    // of the list is skipped.
    for (int i = 0; i + 1 < options.size(); i += 2) {
        QLineEdit* edit = Field(page, options[i]);
        // An unknown option is reported through the return value, so that the caller's QVERIFY
        // fails in the test itself. Pairs before it have already been filled in by then.
        if (!edit)
            return false;
        edit->setText(options[i + 1]);
    }
    return true;
}

// What one run of the command-line program left behind. The status stays at -1 when the program
// could not be started or did not exit normally, which matches neither the 0 nor the 2 that the
// tests expect.
struct CliResult
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program to its end and blocks meanwhile. WHORLAN_CLI_PATH is a macro that the build has
// to define as the path of the executable.
CliResult RunCli(const QStringList& arguments)
{
    QProcess process;
    process.start(WHORLAN_CLI_PATH, arguments);
    CliResult result;
    // The -1 waits without a time limit. The exit code means something only after a normal exit,
    // so a crash returns the untouched result with status -1.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// Reveals one birth after another until the whole run is shown, then waits for the page's work
// before the caller reads anything. Total() must already be that of the wanted run, so callers let
// the computation finish first. The loop ends only because each Step moves Revealed() on.
void StepToEnd(CGrownRunPage& page)
{
    while (page.Revealed() < page.Total())
        page.Reveal().Step();
    page.WaitForWork();
}

} // namespace

// Each private slot is one test, and a slot ending in _data supplies the rows for the slot of the
// same name. Every test builds its own window, so no state passes between them. Runs and sweeps
// are computed in the background: a test starts one, calls WaitForWork, and only then compares the
// result with the command line or with a direct call of the computing function.
class GrowWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // The same strings are typed into the fields and handed to the command line. --count has to
    // come first in each row, because the test reads the expected total from options[1].
    void steppedRunPrintsAsTheCommandLine_data()
    {
        QTest::addColumn<bool>("disks");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("constant G") << false << QStringList{"--count", "80", "--g", "0.2"};
        QTest::newRow("G ramp from two starts")
            << false << QStringList{"--count", "100", "--g", "0.5:0.08", "--start", "2:0.4", "--exponent", "2.5"};
        QTest::newRow("disks") << true << QStringList{"--count", "120"};
        QTest::newRow("noisy disks") << true << QStringList{"--count", "70",      "--radius", "0.45:0.02", "--slope",
                                                            "0.05",    "--noise", "0.1",      "--seed",    "7"};
    }

    // Fills the page, grows, steps to the last birth and compares the window's JSON with the
    // program's standard output for the same options.
    void steppedRunPrintsAsTheCommandLine()
    {
        QFETCH(bool, disks);
        QFETCH(QStringList, options);
        CGrowWindow window;
        window.SetCurrentPage(disks ? CGrowWindow::DISK_PAGE : CGrowWindow::INHIBITION_PAGE);
        // The two pages are different classes, so one branch is cast to their common base. The
        // conditional expression can then convert the other branch and yield a reference.
        CGrownRunPage& page = disks ? static_cast<CGrownRunPage&>(window.Disks()) : window.Inhibition();
        QVERIFY(Fill(page, options));
        // Grow() returns the text of the problem, and an empty string means that the settings were
        // accepted and a run was started.
        QCOMPARE(page.Grow(), std::string());
        page.WaitForWork();
        // A finished run opens at its first birth, not at its end, while Total() already gives the
        // full count, such as 80 for the first row.
        QCOMPARE(page.Revealed(), 1);
        QCOMPARE(page.Total(), options[1].toInt());
        StepToEnd(page);

        const CliResult cli = RunCli(QStringList{"grow", disks ? "disks" : "inhibition"} + options);
        QCOMPARE(cli.status, 0);
        // An empty output is ruled out first, since it would equal an empty RunJson() and let the
        // comparison pass with nothing compared.
        QVERIFY(!cli.out.isEmpty());
        QCOMPARE(window.RunJson().toUtf8(), cli.out);
    }

    void controlsMoveThroughTheRun()
    {
        CGrowWindow window;
        window.show();
        // Key events and QApplication::focusWidget() depend on the window being the active one, so
        // being merely visible is not enough here.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        InhibitionSettings settings;
        settings.count = 60;
        // Equal first and last values make G constant over the run.
        settings.gFirst = settings.gLast = 0.3;
        window.ShowInhibition(settings);
        window.WaitForWork();
        CInhibitionPage& page = window.Inhibition();
        QCOMPARE(page.Revealed(), 1);
        QVERIFY(!page.Running());

        page.Reveal().Step();
        QCOMPARE(page.Revealed(), 2);
        // Keys typed into a field are the field's; the window opens a run
        // with the focus where they drive the run.
        QPushButton* play = Button(page, "Play or pause");
        QVERIFY(play);
        // The play button must hold the focus before any key is sent, because the keys below are
        // meant to drive the run and not to edit text.
        QCOMPARE(QApplication::focusWidget(), play);
        QTest::keyClick(&window, Qt::Key_Period);
        QCOMPARE(page.Revealed(), 3);
        QTest::keyClick(&window, Qt::Key_Right);
        QCOMPARE(page.Revealed(), 4);

        QTest::keyClick(&window, Qt::Key_Space);
        QVERIFY(page.Running());
        // QTRY_VERIFY keeps the event loop turning while it polls, which lets playing go on. The
        // count was 4 when Space was pressed, so more than 6 means at least three births came from
        // playing.
        QTRY_VERIFY(page.Revealed() > 6);
        QTest::keyClick(&window, Qt::Key_Space);
        QVERIFY(!page.Running());
        // The count is noted after the second Space, and the event loop then runs for 150 ms. A
        // playback that had only appeared to stop would move the count in that time.
        const int paused = page.Revealed();
        QTest::qWait(150);
        QCOMPARE(page.Revealed(), paused);

        // A step while playing pauses and steps.
        page.Reveal().Play();
        page.Reveal().Step();
        QVERIFY(!page.Running());

        // Ctrl+R takes the run back to its first birth and leaves it paused there.
        QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(page.Revealed(), 1);
        QVERIFY(!page.Running());

        // QTRY_COMPARE gives up after five seconds by default, so the speed is raised to let the
        // 60 births pass well within that time.
        page.Reveal().SetSpeed(5000);
        page.Reveal().Play();
        QTRY_COMPARE(page.Revealed(), page.Total());
        // Playing has to stop by itself on reaching the last birth. The step that follows must
        // then leave the count at the total and not run past it.
        QVERIFY(!page.Running());
        page.Reveal().Step();
        QCOMPARE(page.Revealed(), page.Total());
    }

    // Help is only announced by a signal, which the spy counts. Closing comes last because it
    // hides the window, and as the window lives on the stack it must survive its own closing for
    // isVisible() to be asked.
    void helpAndCloseHaveTheirKeys()
    {
        CGrowWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy help(&window, &CGrowWindow::helpRequested);
        QTest::keyClick(&window, Qt::Key_F1);
        QCOMPARE(help.count(), 1);
        QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!window.isVisible());
    }

    void everyControlIsNamedAndFitsASmallScreen()
    {
        CGrowWindow window;
        // The search covers the whole window, so controls on pages that are not shown at the
        // moment are checked as well.
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            // A spin box's own line edit speaks for it.
            const bool control = qobject_cast<QPushButton*>(widget) || qobject_cast<QSpinBox*>(widget) ||
                                 qobject_cast<QProgressBar*>(widget) ||
                                 (qobject_cast<QLineEdit*>(widget) && !qobject_cast<QSpinBox*>(widget->parent()));
            if (control)
                QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->metaObject()->className()));
        }
        // 800 x 600 pixels at a scale of 1.5.
        const QSize small(533, 400);
        // expandedTo takes the larger value of each dimension, so both the layout's hint and an
        // explicitly set minimum count. A hint of 500 x 420 with a minimum of 520 x 380 would give
        // 520 x 420, which is too high for 400.
        const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
        QVERIFY2(least.width() <= small.width() && least.height() <= small.height(),
                 qPrintable(QString("%1 x %2").arg(least.width()).arg(least.height())));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The available geometry leaves out areas such as a task bar, and the window has to lie
        // inside what remains.
        QVERIFY(window.screen()->availableGeometry().contains(window.geometry()));
    }

    // Every picture paints at the first birth, midway and at the end, and
    // while there is nothing to paint yet, at the smallest size the window
    // allows as at a comfortable one.
    void picturesPaintInEveryState_data()
    {
        QTest::addColumn<QSize>("size");
        // resize() does not go below a widget's minimum size, so where this size is smaller than
        // the minimum, the window takes the minimum instead.
        QTest::newRow("small") << QSize(320, 240);
        QTest::newRow("comfortable") << QSize(900, 640);
    }

    void picturesPaintInEveryState()
    {
        QFETCH(QSize, size);
        CGrowWindow window;
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Whether the picture of that name shows anything on its white.
        auto painted = [&window](const QString& name) {
            for (QWidget* widget : window.findChildren<QWidget*>()) {
                // Hidden widgets are passed over, so that a picture of the same name on a page not
                // shown cannot answer for the current one.
                if (widget->accessibleName() != name || !widget->isVisible())
                    continue;
                // grab() makes the widget paint itself into an image. The loops use the image's
                // own size, which can differ from the widget's on a scaled screen.
                const QImage image = widget->grab().toImage();
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        if (image.pixelColor(x, y) != QColor(Qt::white))
                            return true;
                    }
                }
            }
            return false;
        };
        for (CGrowWindow::Page shown : {CGrowWindow::INHIBITION_PAGE, CGrowWindow::DISK_PAGE}) {
            window.SetCurrentPage(shown);
            CGrownRunPage& page =
                shown == CGrowWindow::DISK_PAGE ? static_cast<CGrownRunPage&>(window.Disks()) : window.Inhibition();
            // Paints the page before its work has been waited for. The image is thrown away, since
            // this asks only that painting without a finished run does no harm.
            window.grab();
            page.WaitForWork();
            // The births are listed in rising order because Step only goes forward. Total() is
            // read after WaitForWork, when the run is there to give it.
            for (const int birth : {1, page.Total() / 2, page.Total()}) {
                while (page.Revealed() < birth)
                    page.Reveal().Step();
                page.WaitForWork();
                QVERIFY(painted(shown == CGrowWindow::DISK_PAGE ? "Unrolled cylinder" : "Primordia on the apex"));
            }
        }
        window.SetCurrentPage(CGrowWindow::BIFURCATION_PAGE);
        window.grab();
        QVERIFY(Fill(window.Bifurcation(), {"--g-range", "0.2:0.6", "--increments", "3", "--count", "40"}));
        QCOMPARE(window.StartBifurcation(), std::string());
        window.WaitForWork();
        window.Bifurcation().View().setFocus();
        QTest::keyClick(&window.Bifurcation().View(), Qt::Key_End);
        // Three values of G with the six start divergences left in the field make 18 points, so
        // the End key selects index 17.
        QCOMPARE(window.Bifurcation().View().Selected(), 3 * 6 - 1);
        QVERIFY(painted("Bifurcation diagram"));
    }

    // The front shown after k disks must equal the front of a stack computed with a count of k.
    // This holds because the births of disks do not depend on the count.
    void diskControlsFollowTheFront()
    {
        CGrowWindow window;
        DiskSettings settings;
        settings.count = 90;
        window.ShowDisks(settings);
        window.WaitForWork();
        CDiskPage& page = window.Disks();
        // Computed now, while the settings still ask for 90 disks, as the count is changed below
        // for the shorter stacks.
        const DiskRun whole = StackDisks(settings);
        for (int k = 0; k < 45; ++k)
            page.Reveal().Step();
        // The first disk is already revealed when the run opens, so 45 steps lead to 46.
        QCOMPARE(page.Revealed(), 46);
        settings.count = 46;
        QCOMPARE(page.Front(), StackDisks(settings).front);
        // Going back to the start must also bring back the front of a single disk. Stepping to the
        // end again then shows that the front builds up correctly a second time.
        page.Reveal().Reset();
        QCOMPARE(page.Revealed(), 1);
        settings.count = 1;
        QCOMPARE(page.Front(), StackDisks(settings).front);
        StepToEnd(page);
        QCOMPARE(page.Front(), whole.front);
    }

    // Each row spoils one option and names the page it belongs to. The same pair is typed into the
    // field and passed to the command line.
    void badSettingsAreRefusedAsTheCommandLineRefusesThem_data()
    {
        QTest::addColumn<bool>("disks");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        QTest::newRow("G zero") << false << "--g"
                                << "0";
        QTest::newRow("G ramp too high") << false << "--g"
                                         << "0.1:25";
        QTest::newRow("G not a number") << false << "--g"
                                        << "fast";
        QTest::newRow("no start primordia") << false << "--start"
                                            << "0:0.3";
        QTest::newRow("start without divergence") << false << "--start"
                                                  << "2";
        QTest::newRow("start too wide") << false << "--start"
                                        << "2:1.5";
        QTest::newRow("radius too small") << true << "--radius"
                                          << "0.2:0.01";
        QTest::newRow("radius ends above start") << true << "--radius"
                                                 << "0.5:0.6";
        QTest::newRow("radius not a pair") << true << "--radius"
                                           << "0.5";
        QTest::newRow("one primordium") << false << "--count"
                                        << "1";
        QTest::newRow("count not whole") << false << "--count"
                                         << "80.5";
        QTest::newRow("exponent too large") << false << "--exponent"
                                            << "20";
        QTest::newRow("too many disks") << true << "--count"
                                        << "100001";
        QTest::newRow("negative slope") << true << "--slope"
                                        << "-1";
        QTest::newRow("noise too large") << true << "--noise"
                                         << "0.7";
        QTest::newRow("seed negative") << true << "--seed"
                                       << "-1";
    }

    void badSettingsAreRefusedAsTheCommandLineRefusesThem()
    {
        QFETCH(bool, disks);
        QFETCH(QString, option);
        QFETCH(QString, value);
        CGrowWindow window;
        CGrownRunPage& page = disks ? static_cast<CGrownRunPage&>(window.Disks()) : window.Inhibition();
        // A new window's page has a run once its work is done. Two steps reveal three births of
        // it, a state that the refused settings must leave as it is.
        page.WaitForWork();
        page.Reveal().Step();
        page.Reveal().Step();
        const QString before = page.RunJson();
        QVERIFY(!before.isEmpty());

        // The command line's count, which some refusals name.
        if (option != "--count")
            Field(page, "--count")->setText("50");
        QLineEdit* field = Field(page, option);
        QVERIFY(field);
        field->setText(value);
        const std::string problem = page.Grow();
        QVERIFY(!problem.empty());
        // The page shows the same text that Grow() returns, and the check below holds it to a
        // single line.
        QCOMPARE(page.Problem(), QString::fromStdString(problem));
        QVERIFY(!page.Problem().contains('\n'));

        QStringList arguments{"grow", disks ? "disks" : "inhibition"};
        if (option != "--count")
            arguments << "--count"
                      << "50";
        // The option under test is left out of the usual arguments and added last, so that it is
        // given only once. The row "G zero" becomes "grow inhibition --count 50 --g 0", and "too
        // many disks" becomes "grow disks --count 100001".
        if (!disks && option != "--g")
            arguments << "--g"
                      << "0.2";
        const CliResult cli = RunCli(arguments << option << value);
        // The program ends with status 2 when it refuses its options. Its message may say more
        // than the page does, so the page's text only has to occur within it.
        QCOMPARE(cli.status, 2);
        QVERIFY2(cli.err.contains(page.Problem().toUtf8()), cli.err.constData());

        // Nothing lost: the run, how far it was revealed, and the text typed.
        QVERIFY(!page.Computing());
        QCOMPARE(page.Revealed(), 3);
        QCOMPARE(page.RunJson(), before);
        QCOMPARE(field->text(), value);
    }

    // Cancels a long sweep partway, checks what is kept of it, and then runs a short one on the
    // same page to its end.
    void bifurcationCancelsAndComputesAgain()
    {
        CGrowWindow window;
        CBifurcationPage& page = window.Bifurcation();
        // Quick runs, but far too many of them to end before the cancel.
        QVERIFY(Fill(page, {"--g-range", "0.5:2", "--increments", "1000", "--count", "1000"}));
        QCOMPARE(window.StartBifurcation(), std::string());
        QVERIFY(page.Computing());
        // One point is asked for each pair of G and start divergence, so 1000 values with six
        // starts make 6000.
        QCOMPARE(page.PointsAsked(), 1000 * 6);
        // A bound for a loaded machine, not a measure of speed.
        QTRY_VERIFY_WITH_TIMEOUT(!page.Points().empty(), 120000);
        // A second sweep waits for the first to be cancelled.
        QVERIFY(!page.Compute().empty());
        QVERIFY(page.Computing());
        // The refused call must leave both the running sweep and its settings alone.
        QCOMPARE(page.Settings().count, 1000);
        page.Cancel();
        page.WaitForWork();
        QVERIFY(!page.Computing());
        // Points had arrived before the cancel, so at least one must remain, and fewer than 6000
        // shows that the sweep was really cut short.
        const std::size_t kept = page.Points().size();
        QVERIFY(kept >= 1);
        QVERIFY(kept < 1000u * 6u);
        // The points kept are the sweep's first, in its order.
        const std::vector<double> axis = BifurcationAxis(page.Settings());
        // Six starts share each value of G, so the integer division gives axis[0] for points 0 to
        // 5 and axis[1] for points 6 to 11.
        for (std::size_t i = 0; i < kept; ++i)
            QCOMPARE(page.Points()[i].g, axis[i / 6]);

        QVERIFY(Fill(page, {"--g-range", "0.2:0.6", "--increments", "3", "--count", "60", "--starts", "0.4,0.3"}));
        QCOMPARE(page.Compute(), std::string());
        page.WaitForWork();
        QVERIFY(!page.Computing());
        const std::vector<double> second = BifurcationAxis(page.Settings());
        QCOMPARE(page.Points().size(), std::size_t{6});
        for (std::size_t i = 0; i < 6; ++i) {
            // With two starts the order is G by G, start by start: point 3 has the second G, as 3
            // / 2 is 1, and the start 0.3, as 3 is odd.
            const BifurcationPoint expected = ComputeBifurcationPoint(second[i / 2], i % 2 == 0 ? 0.4 : 0.3, 60, 3.0);
            QCOMPARE(page.Points()[i].g, expected.g);
            QCOMPARE(page.Points()[i].start, expected.start);
            QCOMPARE(page.Points()[i].divergence, expected.divergence);
            QCOMPARE(page.Points()[i].pair, expected.pair);
        }
    }

    void bifurcationRefusesBadFields_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        QTest::newRow("range reversed") << "--g-range"
                                        << "0.8:0.2";
        QTest::newRow("range without colon") << "--g-range"
                                             << "0.8";
        QTest::newRow("G above the limit") << "--g-range"
                                           << "0.1:30";
        QTest::newRow("start too wide") << "--starts"
                                        << "0.4,1.5";
        QTest::newRow("start not a number") << "--starts"
                                            << "0.4,half";
        QTest::newRow("too few increments") << "--increments"
                                            << "2";
        // The upper end is the next double after 0.5, so there is no number between the two ends
        // for the middle one of three values.
        QTest::newRow("range too narrow") << "--g-range"
                                          << "0.5:0.5000000000000001";
    }

    void bifurcationRefusesBadFields()
    {
        QFETCH(QString, option);
        QFETCH(QString, value);
        CGrowWindow window;
        CBifurcationPage& page = window.Bifurcation();
        QVERIFY(Fill(page, {"--g-range", "0.2:0.6", "--increments", "3", "--count", "40"}));
        QCOMPARE(page.Compute(), std::string());
        page.WaitForWork();
        const std::size_t before = page.Points().size();
        // Only the field under test changes, and the others keep the good values that the first
        // sweep was computed with.
        QVERIFY(Fill(page, {option, value}));
        QVERIFY(!page.Compute().empty());
        QVERIFY(!page.Computing());
        // A refused sweep leaves the points of the last good one in place.
        QCOMPARE(page.Points().size(), before);

        QStringList arguments{"bifurcation", "--g-range", "0.2:0.6", "--increments", "3",
                              "--count",     "40",        "-o",      "unused.csv"};
        // An option already in the list gets its value replaced: --g-range is at index 1, so index
        // 2 changes. --starts is not in the list, so indexOf gives -1 and the pair is appended.
        const qsizetype at = arguments.indexOf(option);
        if (at >= 0)
            arguments[at + 1] = value;
        else
            arguments << option << value;
        const CliResult cli = RunCli(arguments);
        QCOMPARE(cli.status, 2);
        QVERIFY2(cli.err.contains(page.Problem().toUtf8()), cli.err.constData());
    }

    void bifurcationPointOpensItsRun()
    {
        CGrowWindow window;
        window.resize(900, 640);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CBifurcationPage& page = window.Bifurcation();
        window.SetCurrentPage(CGrowWindow::BIFURCATION_PAGE);
        QVERIFY(Fill(page, {"--g-range", "0.1:0.9", "--increments", "4", "--count", "70", "--exponent", "2.5",
                            "--starts", "0.45,0.3"}));
        QCOMPARE(page.Compute(), std::string());
        page.WaitForWork();
        // Four values of G with two starts each make eight points.
        QCOMPARE(page.Points().size(), std::size_t{8});
        CBifurcationView& view = page.View();
        // A point drawn apart from the others, so that the click is its own.
        const int count = static_cast<int>(page.Points().size());
        int chosen = -1;
        // Goes from the last point to the first and stops at the first one that stands apart, so
        // chosen is the highest index that fits, or -1 if none does.
        for (int i = count - 1; i >= 0 && chosen < 0; --i) {
            // The point must lie within the view, or the click below would miss it.
            bool apart = view.rect().contains(view.PointPosition(i).toPoint());
            for (int j = 0; j < count && apart; ++j) {
                const QPointF d = view.PointPosition(j) - view.PointPosition(i);
                // The comparison with itself is let through, because its distance of 0 would
                // otherwise rule out every point. Any other point within 12 units ends the inner
                // loop.
                apart = j == i || std::hypot(d.x(), d.y()) > 12.0;
            }
            if (apart)
                chosen = i;
        }
        QVERIFY(chosen >= 0);
        const BifurcationPoint point = page.Points()[chosen];

        QTest::mouseClick(&view, Qt::LeftButton, {}, view.PointPosition(chosen).toPoint());
        QCOMPARE(window.CurrentPage(), CGrowWindow::INHIBITION_PAGE);
        const InhibitionSettings opened = window.Inhibition().Settings();
        QCOMPARE(opened.gFirst, point.g);
        QCOMPARE(opened.gLast, point.g);
        // A point's run starts from two primordia that are the point's start divergence apart, at
        // a constant G.
        QCOMPARE(opened.startCount, 2);
        QCOMPARE(opened.startDivergence, point.start);
        QCOMPARE(opened.count, 70);
        QCOMPARE(opened.exponent, 2.5);
        window.WaitForWork();
        QCOMPARE(window.Inhibition().Revealed(), 1);
        // Run() is dereferenced only after the wait, when the run exists. Its mean divergence in
        // degrees must be the value that the diagram plotted, which shows that the opened run is
        // the one behind the point.
        QCOMPARE(window.Inhibition().Run()->meanDivergenceDegrees, point.divergence);

        // The same by keyboard: the diagram's arrows choose, Enter opens.
        window.SetCurrentPage(CGrowWindow::BIFURCATION_PAGE);
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_Home);
        QTest::keyClick(&view, Qt::Key_Right);
        QTest::keyClick(&view, Qt::Key_Return);
        QCOMPARE(window.CurrentPage(), CGrowWindow::INHIBITION_PAGE);
        // Home selects point 0 and Right moves to point 1, the first G with its second start, 0.3.
        QCOMPARE(window.Inhibition().Settings().startDivergence, page.Points()[1].start);
        QCOMPARE(window.Inhibition().Settings().gFirst, page.Points()[1].g);
    }

    void closingWhileComputingEndsTheWork_data()
    {
        QTest::addColumn<bool>("close");
        QTest::newRow("closed") << true;
        QTest::newRow("destroyed") << false;
    }

    void closingWhileComputingEndsTheWork()
    {
        QFETCH(bool, close);
        // Held by a pointer so that the test can destroy the window at a chosen moment, while its
        // work is still under way.
        auto window = std::make_unique<CGrowWindow>();
        window->show();
        QVERIFY(Fill(window->Bifurcation(), {"--g-range", "0.5:2", "--increments", "1000", "--count", "1000"}));
        QCOMPARE(window->StartBifurcation(), std::string());
        InhibitionSettings settings;
        settings.count = 10000;
        // A long run at small G keeps the inhibition page busy next to the sweep, and the two
        // checks below confirm that both are still computing.
        settings.gFirst = settings.gLast = 0.02;
        window->ShowInhibition(settings);
        QVERIFY(window->Inhibition().Computing());
        QVERIFY(window->Bifurcation().Computing());
        if (close) {
            QVERIFY(window->close());
            // There is no wait after close(), so the work of all three pages must have ended by
            // the time it returns.
            QVERIFY(!window->Inhibition().Computing());
            QVERIFY(!window->Disks().Computing());
            QVERIFY(!window->Bifurcation().Computing());
        }
        // In the "destroyed" row the window has not been closed, so its destructor meets both
        // computations still running.
        window.reset();
        // Delivers events that are still queued after the window is gone, so that one still
        // reaching for it would show up within this test.
        QCoreApplication::processEvents();
    }

    void showInExplorerGivesTheRunsDivergence()
    {
        CGrowWindow window;
        QSignalSpy spy(&window, &CGrowWindow::showInExplorer);
        InhibitionSettings settings;
        settings.count = 120;
        settings.gFirst = 0.3;
        settings.gLast = 0.1;
        window.ShowInhibition(settings);
        QPushButton* button = Button(window.Inhibition(), "Show the run's divergence in the explorer");
        QVERIFY(button);
        // The button stays disabled until there is a finished run whose divergence it could give.
        QVERIFY(!button->isEnabled());
        window.WaitForWork();
        QVERIFY(button->isEnabled());
        window.Inhibition().Reveal().Step();
        button->click();
        QCOMPARE(spy.count(), 1);
        // Only two of the 120 births are revealed when the button is clicked, yet the signal must
        // carry the mean divergence of the whole run.
        const double expected = RunInhibition(settings).meanDivergence;
        QCOMPARE(spy.at(0).at(0).toDouble(), expected);
        QVERIFY(std::fabs(expected) > 0.0);
    }
};

// Defines main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(GrowWindowTest)
#include "GrowWindowTest.moc"
