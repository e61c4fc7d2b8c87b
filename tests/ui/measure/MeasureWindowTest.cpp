// The Measure window as a user drives it: files opened and refused in the
// command line's words, edits with the mouse and the undo keys, files saved
// whole or not at all, and the question before unsaved edits are lost.

#include "MeasureFixtures.h"
#include "SyntheticHead.h"

#include "analysis/PointSet.h"
#include "analysis/PointsFile.h"
#include "figures/Palette.h"
#include "figures/SpiralsPicture.h"
#include "ui/measure/MeasureCanvas.h"
#include "ui/measure/MeasureDocument.h"
#include "ui/measure/MeasureWindow.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What one run of the command line leaves behind. Output stays as raw bytes so that saved files
// can be compared with it byte for byte, while the error text is decoded because the window's
// messages are QStrings.
struct CliRun
{
    // Stays -1 when the program does not start or does not end in time, so a check for 0 fails. A
    // check for "not 0" passes, which is why such a test must also ask for a message.
    int status = -1;
    QByteArray out;
    QString err;
};

// Blocks until the program ends, for at most two minutes. If it fails to start or runs over, the
// untouched CliRun is returned: status -1 and both texts empty.
CliRun RunCli(const QStringList& arguments)
{
    QProcess process;
    process.start(WHORLAN_CLI, arguments);
    CliRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The message after the program's name, as the window must show it.
QString CliMessage(const CliRun& run)
{
    QString line = run.err.trimmed();
    // The longer prefix has to be tried first. With the order turned round, "whorlan-cli: error:
    // x" would lose only "whorlan-cli: " and come back as "error: x".
    const QStringList prefixes = {"whorlan-cli: error: ", "whorlan-cli: "};
    for (const QString& prefix : prefixes)
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return line;
}

// Replaces any file already at the path. A short write counts as failure, so callers should check
// the result before relying on the file.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same empty array as an empty file, so a comparison only
// means something when the expected bytes are not empty.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The default spiral, with spacing 10 about the origin, so 500 points reach out to 10 *
// sqrt(499.5), about 223.5. Only positions go through, so the inferred flags are left out.
QByteArray VogelCsv(int count)
{
    return QByteArray::fromStdString(PointsCsv(Positions(VogelSpiral(count))));
}

// A press, one move and a release: a drag as the canvas sees it.
void Drag(QWidget& canvas, Qt::MouseButton button, QPoint from, QPoint to)
{
    QTest::mousePress(&canvas, button, {}, from);
    // A move is caused by no button, so NoButton goes in the first place and the held button in
    // the second, where a widget looks to tell a drag from a hover. sendEvent delivers it at once,
    // before the release below.
    QMouseEvent move(QEvent::MouseMove, to, canvas.mapToGlobal(to), Qt::NoButton, button, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &move);
    QTest::mouseRelease(&canvas, button, {}, to);
}

// Searches the actions attached to the window itself by object name, not by the visible text,
// which carries an '&'. Gives null when none matches, and most callers use the result without a
// check, so renaming an action breaks them.
QAction* ActionNamed(QWidget& window, const QString& name)
{
    for (QAction* action : window.actions())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

// A synthetic head saved as a PNG: a photograph whose seeds are known.
QString PaintHeadFile(const QString& folder)
{
    HeadPainting painting;
    painting.width = 420;
    painting.height = 380;
    painting.seeds = 420;
    painting.spacing = 13.0;
    painting.jpegQuality = 0;
    const PaintedHead head = PaintHead(painting);
    const QString path = folder + "/head.png";
    // The QByteArray takes its own copy of the painted bytes. The result of the write is not
    // passed on; initTestCase looks for the file afterwards.
    WriteFile(path, QByteArray(reinterpret_cast<const char*>(head.file.data()), qsizetype(head.file.size())));
    return path;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, once for each data row where a
// slot has a "_data" partner. The helpers above them are plain methods, so they are not run as
// tests. Each test builds its own window; what they share is the temporary folder and the two
// files made in initTestCase.
class MeasureWindowTest : public QObject
{
    Q_OBJECT

private:
    // Deleted with everything in it when the test object goes. All tests write here, so a test
    // that checks that a file does not exist needs a name no other test writes.
    QTemporaryDir m_dir;
    QString m_spiral; // 500 points of a Vogel spiral
    QString m_head; // a painted photograph

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // A window showing the spiral, its analysis current.
    void OpenSpiral(CMeasureWindow& window)
    {
        QString error;
        // A failed QVERIFY returns from this helper only and the calling test runs on. A test that
        // would then touch missing data has to ask QTest::currentTestFailed() itself.
        QVERIFY2(window.OpenPoints(m_spiral, &error), qPrintable(error));
        QVERIFY(WaitForCurrentAnalysis(window.Document()));
    }

    // The same on the screen, active, the spiral fitted to the canvas.
    void ShowSpiral(CMeasureWindow& window)
    {
        OpenSpiral(window);
        window.show();
        window.activateWindow();
        // Shortcuts such as Ctrl+Z reach only an active window, and the canvas has its real size
        // only once shown. That is why the fit comes last: done earlier, it would use another
        // size.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.Canvas().FitToWindow();
    }

private slots:
    // Runs once before the tests. If a check fails here, Qt Test skips all of them, so none runs
    // without its input files.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_spiral = Path("spiral.csv");
        QVERIFY(WriteFile(m_spiral, VogelCsv(500)));
        m_head = PaintHeadFile(m_dir.path());
        QVERIFY(QFile::exists(m_head));
    }

    void openedPointsShowTheCountedSpirals()
    {
        CMeasureWindow window;
        OpenSpiral(window);
        QVERIFY(!window.IsModified());
        QVERIFY(window.AnalysisCurrent());
        QVERIFY(window.SummaryText().startsWith("500 points"));
        const PointsAnalysis* analysis = window.Document().Analysis();
        QVERIFY(analysis);
        int paired = 0;
        for (std::size_t g = 0; g < analysis->annuli.size(); ++g) {
            const PointsAnnulus& ring = analysis->annuli[g];
            // Rebuilds the line the summary should show from the analysis itself, counting annuli
            // from 1. An annulus without a pair must give its reason instead of two numbers.
            const QString line = ring.pair.Empty() ? QString("Annulus %1 (%2 points): not sure: %3")
                                                         .arg(g + 1)
                                                         .arg(ring.points)
                                                         .arg(QString::fromStdString(ring.reason))
                                                   : QString("Annulus %1 (%2 points): %3 and %4")
                                                         .arg(g + 1)
                                                         .arg(ring.points)
                                                         .arg(ring.pair.m)
                                                         .arg(ring.pair.n);
            QVERIFY2(window.SummaryText().contains(line), qPrintable(line));
            paired += ring.pair.Empty() ? 0 : 1;
        }
        // Without this the loop would also pass if every annulus came out as "not sure".
        QVERIFY(paired >= 3);
        QVERIFY(window.SummaryText().contains(", Fibonacci"));
        // The spiral turns by pi * (3 - sqrt(5)) per point, about 137.508 degrees. Only "137." is
        // compared, so the fit may differ in the decimals.
        QVERIFY(window.SummaryText().contains(analysis->fitted ? "Divergence 137." : "Divergence not fitted"));
        QVERIFY(window.windowTitle().contains("spiral.csv"));
        QCOMPARE(int(window.Document().Points().size()), 500);
        QVERIFY(!window.Document().FromPhoto());
    }

    // The analysis saved and copied is byte for byte what the command line
    // prints for the same file, and after an edit, what it prints for the
    // points saved.
    void savedAnalysisIsTheCommandLines()
    {
        CMeasureWindow window;
        OpenSpiral(window);
        const CliRun cli = RunCli({"analyze", "--points", m_spiral});
        // Has to hold before the comparison below, since a failed run could leave empty output to
        // compare with.
        QCOMPARE(cli.status, 0);
        QString error;
        QVERIFY2(window.SaveAnalysisTo(Path("analysis.json"), &error), qPrintable(error));
        QCOMPARE(ReadFile(Path("analysis.json")), cli.out);
        QCOMPARE(window.AnalysisJson().toUtf8(), cli.out);

        QVERIFY(window.Document().RemovePoint(123));
        // Well outside the rim: the point lies about 300.7 from the origin and the spiral ends
        // near 223.5. With one point removed and one added the count is 500 again, so the count
        // alone cannot show that the analysis changed.
        QVERIFY(window.Document().AddPoint({300.0, -20.0}));
        QVERIFY(window.SavePointsTo(Path("edited.csv"), &error));
        QVERIFY(!window.IsModified());
        // Saved without waiting for the event loop, so the window has to deliver the analysis of
        // the edited points and not the last one it showed.
        QVERIFY(window.SaveAnalysisTo(Path("edited.json"), &error));
        const CliRun edited = RunCli({"analyze", "--points", Path("edited.csv")});
        QCOMPARE(edited.status, 0);
        QCOMPARE(ReadFile(Path("edited.json")), edited.out);
        // Gives the comparison above its weight: if the edits changed nothing in the output, a
        // stale analysis would pass as well.
        QVERIFY(edited.out != cli.out);
    }

    void savedPointsReadBackAsTheyWere()
    {
        CMeasureWindow window;
        OpenSpiral(window);
        // Values with no short decimal form: 0.1 + 0.2 is 0.30000000000000004 as a double, and
        // -1/3 never ends. A writer that rounds to a few digits would bring back other numbers.
        QVERIFY(window.Document().MovePoint(10, {0.1 + 0.2, -1.0 / 3.0}));
        QString error;
        QVERIFY(window.SavePointsTo(Path("moved.csv"), &error));
        // A copy, taken after saving, to hold against what a second window reads from the file.
        const std::vector<MeasuredPoint> saved = window.Document().Points();

        CMeasureWindow other;
        QVERIFY(other.OpenPoints(Path("moved.csv"), &error));
        const std::vector<MeasuredPoint>& read = other.Document().Points();
        QCOMPARE(read.size(), saved.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            // The same index must hold the same point, so order counts too. QCOMPARE lets doubles
            // differ by about one part in 10^12.
            QCOMPARE(read[i].at.x, saved[i].at.x);
            QCOMPARE(read[i].at.y, saved[i].at.y);
        }
        // A file of measured points gains no column of its own.
        QVERIFY(ReadFile(Path("moved.csv")).startsWith("x,y\n"));
    }

    // Each refused file: the window says what the command line says, and
    // keeps showing what it showed.
    void refusedFilesKeepTheWindowAsItWas_data()
    {
        // QFETCH finds a column by this name and type, so both must match the fetches in the test
        // below.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("cliOption");
        QTest::newRow("empty") << QByteArray() << "--points";
        QTest::newRow("no header") << QByteArray("1,2\n3,4\n") << "--points";
        QTest::newRow("no column y") << QByteArray("x,z\n1,2\n") << "--points";
        QTest::newRow("not a number") << QByteArray("x,y\n1,2\n3,four\n") << "--points";
        QTest::newRow("too few") << QByteArray("x,y\n1,2\n3,4\n5,6\n") << "--points";
        // The twenty spiral points put the file well past the three of the "too few" row, leaving
        // the repeated place as the reason to refuse it.
        QByteArray repeated = VogelCsv(20);
        repeated += "0.5,0.25\n0.5,0.25\n";
        QTest::newRow("two at one place") << repeated << "--points";
        QTest::newRow("text as a photo") << QByteArray("x,y\n1,2\n") << "--photo";
        QByteArray png;
        {
            // A valid picture of one flat colour: it decodes without trouble and is refused only
            // because there is no head in it. The inner block closes the buffer before png is
            // used.
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        // Half the file still starts with the PNG signature, so it is recognised as a picture and
        // fails only when it is decoded.
        QTest::newRow("truncated PNG") << png.left(png.size() / 2) << "--photo";
        QTest::newRow("PNG without a head") << png << "--photo";
    }

    void refusedFilesKeepTheWindowAsItWas()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, cliOption);
        // The row's name becomes part of the file name, "no header" giving
        // "refused-no-header.dat". The ending says nothing about the kind of file, so OpenFile has
        // only the bytes to go by.
        const QString path = Path(QString("refused-%1.dat").arg(QTest::currentDataTag()).replace(' ', '-'));
        QVERIFY(WriteFile(path, bytes));
        const CliRun cli = RunCli({"analyze", cliOption, path});
        QVERIFY(cli.status != 0);
        // Also catches a command line that did not run: its status of -1 passes the check above,
        // but it leaves no message.
        QVERIFY(!CliMessage(cli).isEmpty());

        CMeasureWindow window;
        OpenSpiral(window);
        // An edit before the refusal gives the window something to lose: 501 points, a modified
        // mark and one undo step, each checked again at the end.
        QVERIFY(window.Document().AddPoint({400.0, 400.0}));
        QVERIFY(WaitForCurrentAnalysis(window.Document()));
        const QString json = window.AnalysisJson();
        const QString title = window.windowTitle();

        QString error;
        const bool opened = cliOption == "--photo" ? window.OpenPhoto(path, &error) : window.OpenPoints(path, &error);
        QVERIFY(!opened);
        QCOMPARE(error, CliMessage(cli));
        // OpenFile tells the two kinds apart by the bytes alone.
        QString guessed;
        QVERIFY(!window.OpenFile(path, &guessed));
        // Leaves out just the "text as a photo" row. Its bytes have no PNG signature, so OpenFile
        // reads them as points and refuses them for another reason than OpenPhoto does.
        if (bytes.startsWith("\x89PNG") || cliOption == "--points")
            QCOMPARE(guessed, error);

        QCOMPARE(int(window.Document().Points().size()), 501);
        QVERIFY(window.IsModified());
        QCOMPARE(window.AnalysisJson(), json);
        QCOMPARE(window.windowTitle(), title);
        // The one step is the AddPoint above. A refused file must neither clear the stack nor add
        // to it.
        QCOMPARE(window.Document().UndoStack().count(), 1);
    }

    void missingFileIsRefusedInTheCommandLinesWords()
    {
        const QString path = Path("no-such.csv");
        // The expected words come from a run with "--points", although OpenFile is not told the
        // kind and has no bytes to judge by.
        const CliRun cli = RunCli({"analyze", "--points", path});
        CMeasureWindow window;
        QString error;
        QVERIFY(!window.OpenFile(path, &error));
        QCOMPARE(error, CliMessage(cli));
    }

    // Below the least number of points the panel says why nothing is
    // counted, and what needs an analysis is refused in the same words.
    void tooFewPointsSayWhyInsteadOfCounting()
    {
        const QString path = Path("ten.csv");
        // Exactly the least number, the last count that is still analysed. Removing one point
        // below crosses the limit.
        QVERIFY(WriteFile(path, VogelCsv(MIN_MEASURED_POINTS)));
        CMeasureWindow window;
        QString error;
        QVERIFY(window.OpenPoints(path, &error));
        QVERIFY(WaitForCurrentAnalysis(window.Document()));
        QVERIFY(!window.AnalysisJson().isEmpty());

        QVERIFY(window.Document().RemovePoint(4));
        const QString reason = QString::fromStdString(TooFewPointsProblem(MIN_MEASURED_POINTS - 1));
        // Asked straight after the edit, with no event loop run in between: below the limit there
        // is no count to wait for, so the document must be current at once.
        QVERIFY(window.AnalysisCurrent());
        QVERIFY2(window.SummaryText().contains(reason), qPrintable(window.SummaryText()));
        QVERIFY(window.AnalysisJson().isEmpty());
        QVERIFY(!window.SaveAnalysisTo(Path("none.json"), &error));
        // Only the end is compared, which leaves the window free to put words of its own before
        // the reason.
        QVERIFY(error.endsWith(reason));
        QVERIFY(!QFile::exists(Path("none.json")));
        QVERIFY(!window.SavePictureTo(Path("none.png"), &error));
        QVERIFY(error.endsWith(reason));
        // The points themselves can still be saved, to be added to later.
        QVERIFY(window.SavePointsTo(Path("nine.csv"), &error));
        // The header and MIN_MEASURED_POINTS - 1 rows, each closed by a newline, add up to
        // MIN_MEASURED_POINTS newlines.
        QCOMPARE(ReadFile(Path("nine.csv")).count('\n'), MIN_MEASURED_POINTS);
    }

    // The seeds are the ones `detect` finds, inferred ones marked, and the
    // analysis is the one `analyze --photo` prints.
    void photoShowsTheSeedsTheCommandLineFinds()
    {
        const CliRun detect = RunCli({"detect", m_head});
        QCOMPARE(detect.status, 0);
        const CliRun analyze = RunCli({"analyze", "--photo", m_head});
        QCOMPARE(analyze.status, 0);

        CMeasureWindow window;
        QString error;
        QVERIFY2(window.OpenFile(m_head, &error), qPrintable(error));
        QVERIFY(window.Document().FromPhoto());
        QVERIFY(WaitForCurrentAnalysis(window.Document()));
        // The command line read the photograph in its own process, so equal bytes mean that both
        // the seeds found and the analysis of them agree.
        QCOMPARE(window.AnalysisJson().toUtf8(), analyze.out);

        // Saved with the inferred column, line for line the detector's x, y
        // and inferred fields.
        QVERIFY(window.SavePointsTo(Path("seeds.csv"), &error));
        // Trimming drops the final newline; otherwise the split would end in an empty line and the
        // last row would have no fields to take.
        const QList<QByteArray> found = detect.out.trimmed().split('\n');
        const QList<QByteArray> saved = ReadFile(Path("seeds.csv")).trimmed().split('\n');
        QCOMPARE(saved.size(), found.size());
        QCOMPARE(saved.front(), QByteArray("x,y,inferred"));
        for (qsizetype k = 1; k < found.size(); ++k) {
            const QList<QByteArray> fields = found[k].split(',');
            // Fields 0, 1 and 4 are the detector's x, y and inferred columns, so this depends on
            // their order. They are compared as text, which means both sides must also write
            // numbers alike.
            QCOMPARE(saved[k], fields[0] + ',' + fields[1] + ',' + fields[4]);
        }
        QVERIFY(int(window.Document().Points().size()) == int(found.size()) - 1);
    }

    void cancelledDetectionKeepsTheWindowAsItWas()
    {
        CMeasureWindow window;
        OpenSpiral(window);
        // A zero timer fires when an event loop next runs, and none runs before OpenPhoto is
        // called. The cancel therefore arrives inside that call, which must keep handling events
        // while it detects.
        QTimer::singleShot(0, &window, [&window] { window.CancelDetection(); });
        QString error;
        QVERIFY(!window.OpenPhoto(m_head, &error));
        QVERIFY2(error.contains("stopped"), qPrintable(error));
        QCOMPARE(int(window.Document().Points().size()), 500);
        QVERIFY(!window.Document().FromPhoto());
    }

    void picturesAreWrittenInTheThreeFormats()
    {
        CMeasureWindow window;
        OpenSpiral(window);
        QString error;
        QVERIFY2(window.SavePictureTo(Path("spirals.png"), &error), qPrintable(error));
        const QImage image(Path("spirals.png"));
        // Reading the file back proves that it decodes; an unreadable one would give a null image
        // of size 0 x 0.
        QCOMPARE(image.size(), QSize(SPIRALS_PICTURE_WIDTH, SPIRALS_PICTURE_HEIGHT));
        QVERIFY(window.SavePictureTo(Path("spirals.svg"), &error));
        QVERIFY(ReadFile(Path("spirals.svg")).contains("<svg"));
        QVERIFY(window.SavePictureTo(Path("spirals.pdf"), &error));
        QVERIFY(ReadFile(Path("spirals.pdf")).startsWith("%PDF"));
        QVERIFY(!window.SavePictureTo(Path("spirals.bmp"), &error));
        QVERIFY(error.contains("unknown extension"));
        // The extension must be refused before anything is created, so no empty file may stay
        // behind.
        QVERIFY(!QFile::exists(Path("spirals.bmp")));
    }

    // Into a folder that does not exist: no file, a message naming it, and
    // the edits still unsaved.
    void unwritableFilesAreRefusedAndNothingIsLost()
    {
        CMeasureWindow window;
        OpenSpiral(window);
        QVERIFY(window.Document().RemovePoint(3));
        const QString missing = Path("missing-folder");
        QString error;
        // The three saves differ only in the method called. std::function gives their lambdas one
        // type, so a single loop can check them all; each writes its message to the shared error.
        const struct
        {
            const char* name;
            std::function<bool(const QString&)> save;
        } saves[] = {
            {"points.csv", [&](const QString& path) { return window.SavePointsTo(path, &error); }},
            {"analysis.json", [&](const QString& path) { return window.SaveAnalysisTo(path, &error); }},
            {"picture.png", [&](const QString& path) { return window.SavePictureTo(path, &error); }},
        };
        for (const auto& save : saves) {
            const QString path = missing + "/" + save.name;
            // Otherwise a save that fails without a message could be judged by the text of the one
            // before it.
            error.clear();
            QVERIFY2(!save.save(path), save.name);
            QVERIFY2(error.contains(path), qPrintable(error));
            QVERIFY(!QFile::exists(path));
        }
        // Saving must not create the folder to make room for the file.
        QVERIFY(!QFile::exists(missing));
        QVERIFY(window.IsModified());

        // From the menu: the message is shown, and Ctrl+S asks again later.
        QStringList shown;
        // The presenter and the asker below stand in for the user: messages are gathered in a list
        // and the file name is always the same bad path, so trigger() returns with nobody at the
        // screen.
        window.SetMessagePresenter([&](QWidget*, const QString& text) { shown << text; });
        window.SetFileNameAsker([&](const QString&, const QString&, bool) { return missing + "/menu.csv"; });
        ActionNamed(window, "Save points as")->trigger();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.front().contains("menu.csv"));
        QVERIFY(window.IsModified());
    }

    void closingWithEditsAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saves");
        // The button is stored as an int and turned back into a StandardButton in the test. After
        // it come whether the window closes and whether the file is written.
        QTest::newRow("save") << int(QMessageBox::Save) << true << true;
        QTest::newRow("discard") << int(QMessageBox::Discard) << true << false;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
    }

    void closingWithEditsAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(bool, saves);
        const QString path = Path(QString("close-%1.csv").arg(QTest::currentDataTag()));
        QVERIFY(WriteFile(path, VogelCsv(300)));
        const QByteArray original = ReadFile(path);

        CMeasureWindow window;
        int asked = 0;
        // Counts the calls as well as answering, so the test can tell a question that was skipped
        // from one asked twice.
        window.SetUnsavedQuestion([&] {
            ++asked;
            return QMessageBox::StandardButton(answer);
        });
        QString error;
        QVERIFY(window.OpenPoints(path, &error));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Unedited: no question.
        QVERIFY(window.close());
        QCOMPARE(asked, 0);

        window.show();
        QVERIFY(window.Document().RemovePoint(0));
        QCOMPARE(window.close(), closes);
        QCOMPARE(asked, 1);
        QCOMPARE(window.isVisible(), !closes);
        // Only saving clears the mark. After "discard" the window is closed but its document still
        // holds the edit, just as after "cancel".
        QCOMPARE(window.IsModified(), !saves);
        if (saves) {
            PointsFile file;
            // ReadPointsFile returns the problem as text, so an empty result means success. One of
            // the 300 points was removed, which leaves 299.
            QVERIFY(ReadPointsFile(path.toStdString(), file).empty());
            QCOMPARE(int(file.points.size()), 299);
        } else {
            QCOMPARE(ReadFile(path), original);
        }
    }

    // Clicks and drags on the canvas, each one undo step of Ctrl+Z.
    void mouseEditsAreUndoneWithTheKeys()
    {
        CMeasureWindow window;
        ShowSpiral(window);
        if (QTest::currentTestFailed())
            return;
        CMeasureCanvas& canvas = window.Canvas();
        CMeasureDocument& document = window.Document();
        // Mouse events take whole pixels. Rounding shifts a position by at most half a pixel each
        // way, about 0.71 in all, which is why the distances below are held to less than 1.
        const auto view = [&](PlanePoint p) { return canvas.ViewPosition(p).toPoint(); };

        // Empty ground just beyond the rim: a new centre there.
        const PlanePoint rim = document.Points().back().at;
        // The spiral is centred on the origin, so the same direction is kept and only the length
        // grows, from about 223.5 to 235.5. The gap of 12 keeps the click from landing on the rim
        // point and removing it.
        const double r = std::hypot(rim.x, rim.y) + 12.0;
        const QPoint ground = view({r * rim.x / std::hypot(rim.x, rim.y), r * rim.y / std::hypot(rim.x, rim.y)});
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, ground);
        QCOMPARE(int(document.Points().size()), 501);
        // An added point goes to the end of the list, so indices such as 260 below stay as they
        // were.
        const PlanePoint added = document.Points().back().at;
        QVERIFY(std::hypot(canvas.ViewPosition(added).x() - ground.x(), canvas.ViewPosition(added).y() - ground.y()) <
                1.0);

        // A click on it takes it away again.
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, view(added));
        QCOMPARE(int(document.Points().size()), 500);

        // Dragging a centre in the middle moves it.
        const PlanePoint middle = document.Points()[260].at;
        const QPoint from = view(middle);
        // A shorter move would count as a click and remove the point. With a drag distance of 10
        // this moves 30 by 20 pixels; the max keeps the move from being nothing when the distance
        // is 0.
        const QPoint to = from + QPoint(3, 2) * std::max(1, QApplication::startDragDistance());
        Drag(canvas, Qt::LeftButton, from, to);
        QCOMPARE(int(document.Points().size()), 500);
        const PlanePoint dropped = document.Points()[260].at;
        QVERIFY(dropped.x != middle.x || dropped.y != middle.y);
        QVERIFY(std::hypot(canvas.ViewPosition(dropped).x() - to.x(), canvas.ViewPosition(dropped).y() - to.y()) < 1.0);
        QVERIFY(WaitForCurrentAnalysis(document));
        QCOMPARE(int(document.Analysis()->points.size()), 500);
        QVERIFY(IsFibonacciPair(document.Analysis()->annuli.back().pair));
        // One step each for the add, the removal and the whole drag. A step for every mouse move
        // would break the three undos below.
        QCOMPARE(document.UndoStack().count(), 3);

        // Ctrl+Z three times: back to the file's points, unmodified.
        for (int k = 0; k < 3; ++k)
            QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!window.IsModified());
        QCOMPARE(document.Points()[260].at.x, middle.x);
        QCOMPARE(document.Points()[260].at.y, middle.y);
        // Redo brings back the oldest step first, which is the added point: 501 points again.
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(int(document.Points().size()), 501);
        QVERIFY(window.IsModified());
    }

    void draggingTheMarkerSetsTheCentre()
    {
        CMeasureWindow window;
        ShowSpiral(window);
        if (QTest::currentTestFailed())
            return;
        CMeasureCanvas& canvas = window.Canvas();
        CMeasureDocument& document = window.Document();
        // The marker sits at the analysis's centre, so the drag can only start there once the
        // analysis is current, as ShowSpiral leaves it.
        const QPoint from = canvas.ViewPosition(document.Analysis()->centre).toPoint();
        const QPoint to = from + QPoint(20, -12);
        Drag(canvas, Qt::LeftButton, from, to);
        QVERIFY(document.State().centre.has_value());
        // The drag must take hold of the marker and not of the ground near it, where it could add
        // a point.
        QCOMPARE(int(document.Points().size()), 500);
        QVERIFY(WaitForCurrentAnalysis(document));
        QVERIFY(document.Analysis()->centreGiven);
        QVERIFY(window.SummaryText().contains("as set"));
        const PlanePoint centre = *document.State().centre;
        QVERIFY(std::hypot(canvas.ViewPosition(centre).x() - to.x(), canvas.ViewPosition(centre).y() - to.y()) < 1.0);
    }

    void wheelZoomsAboutTheCursor()
    {
        CMeasureWindow window;
        ShowSpiral(window);
        if (QTest::currentTestFailed())
            return;
        CMeasureCanvas& canvas = window.Canvas();
        // Away from the middle on purpose: a zoom about the canvas's centre would move the point
        // under this cursor and fail.
        const QPointF cursor(canvas.width() / 3.0, canvas.height() / 4.0);
        const PlanePoint under = canvas.PlanePosition(cursor);
        const double scale = canvas.Scale();
        // Wheel angles come in eighths of a degree and a usual notch is 120, so 240 stands for two
        // notches away from the user.
        QWheelEvent wheel(cursor, canvas.mapToGlobal(cursor), {}, QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&canvas, &wheel);
        QVERIFY(canvas.Scale() > scale * 1.2);
        const QPointF after = canvas.ViewPosition(under);
        QVERIFY(std::abs(after.x() - cursor.x()) < 1e-6 && std::abs(after.y() - cursor.y()) < 1e-6);
        ActionNamed(window, "Fit to window")->trigger();
        // The size has not changed since ShowSpiral fitted the spiral, so fitting again must give
        // the same scale.
        QCOMPARE(canvas.Scale(), scale);
    }

    // Middle button, or the left one with Space held: the plane follows the
    // mouse, and nothing is edited.
    void panningMovesThePictureWithTheMouse_data()
    {
        QTest::addColumn<bool>("space");
        QTest::newRow("middle button") << false;
        QTest::newRow("space and left button") << true;
    }

    void panningMovesThePictureWithTheMouse()
    {
        QFETCH(bool, space);
        CMeasureWindow window;
        ShowSpiral(window);
        if (QTest::currentTestFailed())
            return;
        CMeasureCanvas& canvas = window.Canvas();
        // Any point of the plane would do, since a pan shifts all of them alike.
        const PlanePoint probe{17.0, -9.0};
        const QPointF before = canvas.ViewPosition(probe);
        const Qt::MouseButton button = space ? Qt::LeftButton : Qt::MiddleButton;
        const QPoint from(canvas.width() / 2, canvas.height() / 2);
        const QPoint to = from + QPoint(37, -21);
        // Space has to be down before the button is pressed and stay down until it is released;
        // without it the same drag would be an edit.
        if (space)
            QTest::keyPress(&canvas, Qt::Key_Space);
        Drag(canvas, button, from, to);
        if (space)
            QTest::keyRelease(&canvas, Qt::Key_Space);
        const QPointF after = canvas.ViewPosition(probe);
        // The full distance of the drag, so none of it may be lost to a threshold before the pan
        // begins.
        QCOMPARE(after - before, QPointF(37, -21));
        QCOMPARE(window.Document().UndoStack().count(), 0);
        QCOMPARE(int(window.Document().Points().size()), 500);
    }

    void copiedAnalysisIsTheSavedOne()
    {
        CMeasureWindow window;
        OpenSpiral(window);
        QVERIFY(window.Document().RemovePoint(42));
        // Makes sure the text read below was put there by this copy and not by something earlier.
        QApplication::clipboard()->clear();
        // Copied straight after the edit: the analysis of the edited points,
        // not the one still shown.
        ActionNamed(window, "Copy analysis")->trigger();
        QString error;
        QVERIFY(window.SaveAnalysisTo(Path("copied.json"), &error));
        QCOMPARE(QApplication::clipboard()->text().toUtf8(), ReadFile(Path("copied.json")));
        // The 500 points less the one removed. An analysis from before the edit would start with
        // 500.
        QVERIFY(QApplication::clipboard()->text().startsWith("{\"points\":499,"));
    }

    // A seed the finder only inferred is a ring, hollow at its centre; a seen
    // one a disc in another colour.
    void inferredCentresAreRingsAndSeenOnesDiscs()
    {
        std::vector<MeasuredPoint> points = VogelSpiral(60);
        // Indices 0, 3, 6 and so on: 20 of the 60 are inferred and 40 seen, mixed over the whole
        // spiral.
        for (std::size_t i = 0; i < points.size(); i += 3)
            points[i].inferred = true;
        CMeasureWindow window;
        window.Document().Reset(points, nullptr);
        QVERIFY(WaitForCurrentAnalysis(window.Document()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CMeasureCanvas& canvas = window.Canvas();
        canvas.FitToWindow();
        const QImage image = canvas.grab().toImage();
        const QColor seen = PaletteColour(4);
        for (const MeasuredPoint& point : points) {
            const QColor middle = image.pixelColor(canvas.ViewPosition(point.at).toPoint());
            // For a ring it is enough that its middle is not the disc's colour, whatever shows
            // through. A disc must match exactly, so nothing may be drawn over the middle of a
            // seen point.
            QVERIFY(point.inferred ? middle != seen : middle == seen);
        }
    }

    void everyActionCanBeReachedFromTheKeyboard()
    {
        CMeasureWindow window;
        const QList<QAction*> menus = window.menuBar()->actions();
        QCOMPARE(menus.size(), 4);
        int items = 0;
        for (QAction* menu : menus) {
            // The '&' marks the letter that opens the menu together with Alt; without one the menu
            // could not be reached by its letter.
            QVERIFY(menu->text().contains('&'));
            for (QAction* action : menu->menu()->actions()) {
                // Separators have neither text nor a tip, so they would fail the checks below.
                if (action->isSeparator())
                    continue;
                ++items;
                QVERIFY2(action->text().contains('&'), qPrintable(action->text()));
                QVERIFY2(!action->statusTip().isEmpty(), qPrintable(action->text()));
            }
        }
        QVERIFY(items >= 15);
        // "Zoom in" appears twice because it must answer to both keys: on many keyboards '+' needs
        // Shift, and Ctrl+= is the same key without it.
        const struct
        {
            const char* action;
            QKeySequence key;
        } keys[] = {
            {"Save points", QKeySequence("Ctrl+S")},   {"Close", QKeySequence("Ctrl+W")},
            {"Zoom in", QKeySequence("Ctrl++")},       {"Zoom in", QKeySequence("Ctrl+=")},
            {"Zoom out", QKeySequence("Ctrl+-")},      {"Fit to window", QKeySequence("Ctrl+0")},
            {"Help on measuring", QKeySequence("F1")},
        };
        for (const auto& k : keys) {
            QAction* action = ActionNamed(window, k.action);
            QVERIFY2(action, k.action);
            QVERIFY2(action->shortcuts().contains(k.key), k.action);
        }
        // Has to exist before the trigger, since a spy records only what is emitted after it is
        // connected.
        QSignalSpy help(&window, &CMeasureWindow::helpRequested);
        ActionNamed(window, "Help on measuring")->trigger();
        QCOMPARE(help.count(), 1);
    }

    // 800 x 600 at a scale factor of 1.5 leaves about 533 x 400 logical
    // pixels, less the window's frame.
    void fitsASmallScreen()
    {
        CMeasureWindow window;
        OpenSpiral(window);
        // The smallest size the window can be given: for width and height each, the larger of what
        // the layout needs and any minimum set by hand. The limit of 520 x 360 leaves 13 and 40 of
        // the 533 x 400 pixels for the frame.
        const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
        QVERIFY2(least.width() <= 520 && least.height() <= 360,
                 qPrintable(QString("%1 x %2").arg(least.width()).arg(least.height())));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.screen()->availableGeometry().contains(window.frameGeometry()));
        // Opened before it was shown at its size, it shows every point.
        const CMeasureCanvas& canvas = window.Canvas();
        for (const MeasuredPoint& point : window.Document().Points())
            QVERIFY(canvas.rect().contains(canvas.ViewPosition(point.at).toPoint()));
        // The spiral is about 447 across, taken as 450, and must fill over 0.8 of the shorter
        // side. The loop above only sets an upper limit, which a tiny picture fitted before the
        // window had its size would also pass.
        QVERIFY(canvas.Scale() * 450.0 > 0.8 * std::min(canvas.width(), canvas.height()));
    }
};

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// code moc generates for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(MeasureWindowTest)
#include "MeasureWindowTest.moc"
