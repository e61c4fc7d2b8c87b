// Qt's headers first: moc reads this file on an include path that reaches
// the C++ library's own headers, and parses <compare> only after Qt's.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/GrowArguments.h"
#include "app/MainFrame.h"
#include "app/ToolWindows.h"
#include "ui/WhorlanView.h"
#include "ui/grow/GrowWindow.h"
#include "ui/grow/InhibitionPage.h"
#include "ui/measure/MeasureDocument.h"
#include "ui/measure/MeasureWindow.h"

#include <cmath>

// The main window's way to the Measure and Grow windows (its menu items are
// in MainFrameTest): what the items open, the refusals it shows, the question before unsaved corrections are lost,
// and the grown divergence shown in the explorer.
class ToolWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void measureItemsOpenTheChosenFile();
    void refusedFilesAreSaidAndLeaveNoWindow();
    void quittingAsksAboutUnsavedCorrections_data();
    void quittingAsksAboutUnsavedCorrections();
    void growMenuOpensOneWindowOnEachModel();
    void grownDivergenceIsShownInTheExplorer();

private:
    QString WriteSpiral(const QString& name, int count);

    std::unique_ptr<QTemporaryDir> m_files;
    std::unique_ptr<CMainFrame> m_frame;
    QStringList m_messages;
    QList<bool> m_asked; // the kinds of file asked for: true for a photograph
    QString m_answer; // the file the user chooses
};

QString ToolWindowsTest::WriteSpiral(const QString& name, int count)
{
    // A Vogel spiral: its counted spirals are Fibonacci pairs.
    const double golden = 3.14159265358979323846 * (3.0 - std::sqrt(5.0));
    QString text = QStringLiteral("x,y\n");
    for (int k = 0; k < count; ++k) {
        const double r = 10.0 * std::sqrt(k + 0.5);
        text += QString::number(r * std::cos(k * golden), 'g', 17) + u',' +
                QString::number(r * std::sin(k * golden), 'g', 17) + u'\n';
    }
    const QString path = m_files->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        return QString();
    return path;
}

void ToolWindowsTest::init()
{
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());
    m_messages.clear();
    m_asked.clear();
    m_answer.clear();
    m_frame = std::make_unique<CMainFrame>();
    m_frame->InitialUpdateFrame();
    CToolWindows& tools = m_frame->GetToolWindows();
    tools.m_message = [this](const QString& text) { m_messages << text; };
    tools.m_chooseFile = [this](bool photo) {
        m_asked << photo;
        return m_answer;
    };
}

void ToolWindowsTest::cleanup()
{
    for (CMeasureWindow* window : m_frame->GetToolWindows().MeasureWindows())
        window->SetUnsavedQuestion([] { return QMessageBox::Discard; });
    m_frame.reset();
}

void ToolWindowsTest::measureItemsOpenTheChosenFile()
{
    // Cancelled: nothing opens.
    m_frame->OnCommand(CMainFrame::ID_MEASURE_PHOTO);
    QCOMPARE(m_asked, QList<bool>{true});
    QVERIFY(m_frame->GetToolWindows().MeasureWindows().empty());

    m_answer = WriteSpiral(QStringLiteral("seeds.csv"), 400);
    m_frame->OnCommand(CMainFrame::ID_MEASURE_POINTS);
    QCOMPARE(m_asked, (QList<bool>{true, false}));
    const auto windows = m_frame->GetToolWindows().MeasureWindows();
    QCOMPARE(windows.size(), std::size_t(1));
    QVERIFY(windows.front()->isVisible());
    QCOMPARE(windows.front()->Document().Points().size(), std::size_t(400));
    QVERIFY(m_messages.isEmpty());

    // Each plant in a window of its own.
    m_frame->OnCommand(CMainFrame::ID_MEASURE_POINTS);
    QCOMPARE(m_frame->GetToolWindows().MeasureWindows().size(), std::size_t(2));
}

void ToolWindowsTest::refusedFilesAreSaidAndLeaveNoWindow()
{
    const QString few = WriteSpiral(QStringLiteral("few.csv"), 5);
    const QString missing = m_files->filePath(QStringLiteral("missing.png"));
    CToolWindows& tools = m_frame->GetToolWindows();
    QVERIFY(!tools.OpenMeasureWindow(few));
    QVERIFY(!tools.OpenMeasureWindow(missing));
    QCOMPARE(m_messages.size(), 2);
    // The command line's lines, which name the file.
    QVERIFY2(m_messages[0].contains(few) && m_messages[0].contains(QStringLiteral("10")), qPrintable(m_messages[0]));
    QVERIFY2(m_messages[1].contains(missing), qPrintable(m_messages[1]));
    QVERIFY(tools.MeasureWindows().empty());
    QVERIFY(m_frame->GetActiveView() != nullptr);
}

void ToolWindowsTest::quittingAsksAboutUnsavedCorrections_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("discard") << int(QMessageBox::Discard) << true;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false;
}

void ToolWindowsTest::quittingAsksAboutUnsavedCorrections()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    m_frame->show();
    CMeasureWindow* window = m_frame->GetToolWindows().OpenMeasureWindow(WriteSpiral(QStringLiteral("s.csv"), 300));
    QVERIFY(window);
    int asked = 0;
    window->SetUnsavedQuestion([&] {
        ++asked;
        return QMessageBox::StandardButton(answer);
    });
    // Unchanged, it closes with the main window without a word.
    QVERIFY(!window->IsModified());
    QVERIFY(window->Document().AddPoint({0.25, 123.5}));
    QVERIFY(window->IsModified());

    QCOMPARE(m_frame->close(), closes);
    QCOMPARE(asked, 1);
    QCOMPARE(m_frame->isVisible(), !closes);
    // A closed Measure window deletes itself once back in the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_frame->GetToolWindows().MeasureWindows().empty(), closes);
}

void ToolWindowsTest::growMenuOpensOneWindowOnEachModel()
{
    m_frame->OnCommand(CMainFrame::ID_GROW_DISKS);
    CGrowWindow* first = m_frame->GetToolWindows().OpenGrowWindow(DefaultGrowRequest(GrowModel::Disks));
    QCOMPARE(first->CurrentPage(), CGrowWindow::DISK_PAGE);
    m_frame->OnCommand(CMainFrame::ID_GROW_BIFURCATION);
    QCOMPARE(first->CurrentPage(), CGrowWindow::BIFURCATION_PAGE);
    m_frame->OnCommand(CMainFrame::ID_GROW_INHIBITION);
    QCOMPARE(first->CurrentPage(), CGrowWindow::INHIBITION_PAGE);
    // The same window all along.
    QCOMPARE(m_frame->GetToolWindows().OpenGrowWindow(DefaultGrowRequest(GrowModel::Inhibition)), first);
    first->WaitForWork();
    QCOMPARE(first->Inhibition().Total(), DefaultGrowRequest(GrowModel::Inhibition).inhibition.count);
}

void ToolWindowsTest::grownDivergenceIsShownInTheExplorer()
{
    GrowRequest request = DefaultGrowRequest(GrowModel::Inhibition);
    CGrowWindow* window = m_frame->GetToolWindows().OpenGrowWindow(request);
    window->WaitForWork();
    QSignalSpy shown(window, &CGrowWindow::showInExplorer);
    const InhibitionRun run = RunInhibition(request.inhibition);
    emit window->showInExplorer(run.meanDivergence);
    QCOMPARE(shown.size(), 1);
    CWhorlanView& view = *m_frame->GetActiveView();
    QVERIFY(view.m_bFractionSelected);
    QCOMPARE(view.m_dSelectedFraction, std::fabs(run.meanDivergence));
    // Near the golden angle's 0.382 turn, whichever way the run turned.
    QVERIFY(std::fabs(view.m_dSelectedFraction - 0.381966) < 0.01);
}

QTEST_MAIN(ToolWindowsTest)
#include "ToolWindowsTest.moc"
