// The main window as the user meets it: the menu bar, check marks and
// greying, the toggles reaching the view, the fixed size, Exit and Help.

#include "app/MainFrame.h"
#include "app/HelpLocation.h"
#include "ui/WhorlanView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using BoolMember = bool CViewState::*;
Q_DECLARE_METATYPE(BoolMember)

class MainFrameTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CMainFrame> frame;

    // A frame as the application starts it: created, initial update, shown.
    void Start()
    {
        frame = std::make_unique<CMainFrame>();
        frame->InitialUpdateFrame();
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }

    QMenu* MenuTitled(const QString& title)
    {
        for (QAction* entry : frame->menuBar()->actions())
            if (entry->text() == title)
                return entry->menu();
        return nullptr;
    }

private slots:
    void init() { Start(); }
    void cleanup() { frame.reset(); }

    void menuBarHasItsItemsInOrder();
    void everyCommandIsFoundByItsId();
    void checkMarksAtStart_data();
    void checkMarksAtStart();
    void createSurfacePlotStaysDisabled();
    void toggleFlipsFlagAndCheckMark_data();
    void toggleFlipsFlagAndCheckMark();
    void turningOneGraphOnClearsTheOthersMark();
    void titleFollowsTheViewsCaption();
    void clientAreaStartsAtTheFormsSizeAndFollowsTheBorder();
    void maximiseFillsTheScreenAndRestoreBringsTheFormBack();
    void windowHasMinimiseAndMaximiseBoxes();
    void exitClosesWithoutAsking();
    void helpPathFollowsTheWorkingDirectory_data();
    void helpPathFollowsTheWorkingDirectory();
    void helpOpensTheFileOfTheCurrentDirectoryFirst();
    void windowIconHasEverySizeOfTheIconTheme();
};

void MainFrameTest::menuBarHasItsItemsInOrder()
{
    // "text id" per item, "-" per separator, no shortcut keys anywhere.
    const QList<QPair<QString, QStringList>> expected{
        {"&File",
         {"Print 57607", "Print Preview 57609", "Print Setup 57606", "-", "Measure points\u2026 32786",
          "Measure photo\u2026 32787", "-", "Create surface plot 32785", "-", "E&xit 57665"}},
        {"Controls",
         {"Showing radius and angle slider controls 32778", "Showing radius sequence graph 32779",
          "Showing space density graph 32780", "Showing angle fraction control 32784", "-",
          "Showing bonds of circle size limitation 32781", "Numbering the locii 32782",
          "Connecting the locii with lines 32783", "-", "Control settings 32776"}},
        {"&Grow", {"Inhibition model\u2026 32788", "Disk stacking\u2026 32789", "Bifurcation diagram\u2026 32790"}},
        {"&Help", {"Help 32777", "About whorlan 57664"}},
    };

    const QList<QAction*> menus = frame->menuBar()->actions();
    QCOMPARE(menus.size(), expected.size());
    for (int m = 0; m < menus.size(); ++m) {
        QCOMPARE(menus[m]->text(), expected[m].first);
        QVERIFY(menus[m]->menu());
        QStringList items;
        for (QAction* item : menus[m]->menu()->actions()) {
            QVERIFY2(item->shortcut().isEmpty(), qPrintable(item->text()));
            items << (item->isSeparator() ? QStringLiteral("-")
                                          : QStringLiteral("%1 %2").arg(item->text()).arg(item->data().toInt()));
        }
        QCOMPARE(items, expected[m].second);
    }
}

void MainFrameTest::everyCommandIsFoundByItsId()
{
    const int ids[] = {57607, 57609, 57606, 32786, 32787, 32785, 57665, 32778, 32779, 32780, 32784,
                       32781, 32782, 32783, 32776, 32788, 32789, 32790, 32777, 57664};
    for (const int id : ids) {
        QAction* action = frame->FindAction(id);
        QVERIFY2(action, qPrintable(QString::number(id)));
        QCOMPARE(action->data().toInt(), id);
        // Only the seven display toggles carry a check mark.
        QCOMPARE(action->isCheckable(), id >= 32778 && id <= 32784);
    }
    // The print-without-dialog command has no menu item.
    QCOMPARE(frame->FindAction(57608), nullptr);
}

void MainFrameTest::checkMarksAtStart_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("checked");
    QTest::newRow("slider controls") << 32778 << true;
    QTest::newRow("radius graph") << 32779 << false;
    QTest::newRow("density graph") << 32780 << true;
    QTest::newRow("fraction control") << 32784 << false;
    QTest::newRow("bonds") << 32781 << true;
    QTest::newRow("numbers") << 32782 << false;
    QTest::newRow("lines") << 32783 << false;
}

void MainFrameTest::checkMarksAtStart()
{
    QFETCH(int, id);
    QFETCH(bool, checked);
    QAction* action = frame->FindAction(id);
    QCOMPARE(action->isChecked(), checked);
    QVERIFY(action->isEnabled());
}

void MainFrameTest::createSurfacePlotStaysDisabled()
{
    QAction* plot = frame->FindAction(CMainFrame::ID_CREATE_SURFACE_PLOT);
    QVERIFY(!plot->isEnabled());

    // Whatever enabled it, opening the File menu greys it again.
    plot->setEnabled(true);
    emit MenuTitled("&File")->aboutToShow();
    QVERIFY(!plot->isEnabled());

    // So does any command.
    plot->setEnabled(true);
    frame->FindAction(CMainFrame::ID_NUMBER_LOCI)->trigger();
    QVERIFY(!plot->isEnabled());

    // The other File items stay usable.
    for (const int id : {57607, 57609, 57606, 57665})
        QVERIFY(frame->FindAction(id)->isEnabled());
}

void MainFrameTest::toggleFlipsFlagAndCheckMark_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<BoolMember>("flag");
    QTest::newRow("slider controls") << 32778 << &CViewState::m_bShowSliders;
    QTest::newRow("radius graph") << 32779 << &CViewState::m_bShowRadiusGraph;
    QTest::newRow("density graph") << 32780 << &CViewState::m_bShowDensityGraph;
    QTest::newRow("fraction control") << 32784 << &CViewState::m_bShowFractionControl;
    QTest::newRow("bonds") << 32781 << &CViewState::m_bShowBonds;
    QTest::newRow("numbers") << 32782 << &CViewState::m_bNumberLoci;
    QTest::newRow("lines") << 32783 << &CViewState::m_bConnectLoci;
}

void MainFrameTest::toggleFlipsFlagAndCheckMark()
{
    QFETCH(int, id);
    QFETCH(BoolMember, flag);
    CWhorlanView* view = frame->GetActiveView();
    QAction* action = frame->FindAction(id);

    const bool before = view->*flag;
    action->trigger();
    QCOMPARE(view->*flag, !before);
    QCOMPARE(action->isChecked(), !before);

    // The same through the command routing, as a menu click arrives.
    frame->OnCommand(id);
    QCOMPARE(view->*flag, before);
    QCOMPARE(action->isChecked(), before);
}

void MainFrameTest::turningOneGraphOnClearsTheOthersMark()
{
    // The check marks follow the view after every command, not only the
    // one whose item was clicked.
    QAction* radius = frame->FindAction(CMainFrame::ID_SHOW_RADIUS_GRAPH);
    QAction* density = frame->FindAction(CMainFrame::ID_SHOW_DENSITY_GRAPH);
    radius->trigger();
    QVERIFY(radius->isChecked());
    QVERIFY(!density->isChecked());
    QVERIFY(!frame->GetActiveView()->m_bShowDensityGraph);
}

void MainFrameTest::titleFollowsTheViewsCaption()
{
    frame.reset(new CMainFrame);
    QSignalSpy captions(frame->GetActiveView(), &CWhorlanView::captionChanged);
    frame->InitialUpdateFrame();
    QCOMPARE(captions.size(), 1);
    QCOMPARE(frame->windowTitle(), captions.at(0).at(0).toString());

    frame->OnUpdateFrameTitle("Untitled");
    QCOMPARE(frame->windowTitle(), QString("Untitled - Whorlan"));
}

void MainFrameTest::clientAreaStartsAtTheFormsSizeAndFollowsTheBorder()
{
    // Before the first show too: the view's initial update lays out for it.
    CMainFrame fresh;
    QCOMPARE(fresh.GetActiveView()->size(), QSize(FORM_WIDTH, FORM_HEIGHT));

    CWhorlanView* view = frame->GetActiveView();
    QCOMPARE(view->size(), QSize(FORM_WIDTH, FORM_HEIGHT));
    QCOMPARE(view->m_nSliderRange, FORM_WIDTH - 358);
    QCOMPARE(frame->NormalSize(), frame->size());
    // Window managers offer maximise only to a window whose size can change.
    QVERIFY(frame->minimumSize() != frame->maximumSize());

    // A dragged border: the view follows and lays itself out for its size.
    frame->resize(frame->width() + 100, frame->height() + 50);
    QTRY_COMPARE(view->size(), QSize(FORM_WIDTH + 100, FORM_HEIGHT + 50));
    QCOMPARE(view->m_nSliderRange, FORM_WIDTH + 100 - 358);
    QCOMPARE(view->m_nPatternHeight, FORM_HEIGHT + 50 - 135 - 150);

    // Dragged in as far as it goes: the view keeps its minimum, where the
    // sliders still have two steps and the pattern at least one row.
    frame->resize(50, 50);
    QTRY_VERIFY(view->width() == MIN_CLIENT_WIDTH);
    QCOMPARE(view->height(), MIN_CLIENT_HEIGHT);
    QCOMPARE(view->m_nSliderRange, 2);
    QVERIFY(view->m_nPatternHeight >= 1);
}

void MainFrameTest::maximiseFillsTheScreenAndRestoreBringsTheFormBack()
{
    CWhorlanView* view = frame->GetActiveView();
    const QSize normal = frame->size();

    frame->showMaximized();
    QTRY_VERIFY(frame->width() > normal.width());
    // The view laid itself out for its new width.
    QTRY_COMPARE(view->m_nSliderRange, view->width() - 358);
    QVERIFY(view->width() > FORM_WIDTH);
    QVERIFY(view->height() > FORM_HEIGHT);

    frame->showNormal();
    QTRY_COMPARE(frame->size(), normal);
    QTRY_COMPARE(view->size(), QSize(FORM_WIDTH, FORM_HEIGHT));
    QCOMPARE(view->m_nSliderRange, FORM_WIDTH - 358);

    // Minimised and back: the size stays.
    frame->showMinimized();
    QCoreApplication::processEvents();
    frame->showNormal();
    QTRY_COMPARE(frame->size(), normal);
}

void MainFrameTest::windowHasMinimiseAndMaximiseBoxes()
{
    const Qt::WindowFlags flags = frame->windowFlags();
    for (const Qt::WindowType hint : {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                      Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
        QVERIFY(flags.testFlag(hint));

    Qt::WindowFlags requested = Qt::Tool | Qt::FramelessWindowHint;
    QVERIFY(CMainFrame::PreCreateWindow(requested));
    QCOMPARE(requested, flags);
}

void MainFrameTest::exitClosesWithoutAsking()
{
    QVERIFY(frame->isVisible());
    frame->FindAction(CMainFrame::ID_APP_EXIT)->trigger();
    // Closing is synchronous; a question would have been a modal dialog that
    // blocks inside trigger() and leaves the window open.
    QVERIFY(!frame->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // The window's own close box does the same.
    Start();
    QVERIFY(frame->close());
    QVERIFY(!frame->isVisible());
}

void MainFrameTest::helpPathFollowsTheWorkingDirectory_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("path");
    QTest::newRow("folder") << "/home/user/patterns"
                            << "/home/user/patterns/Help/WhorlanHtmlHelp.chm";
    QTest::newRow("trailing slash") << "/srv/whorlan/"
                                    << "/srv/whorlan/Help/WhorlanHtmlHelp.chm";
    QTest::newRow("root") << "/"
                          << "/Help/WhorlanHtmlHelp.chm";
}

void MainFrameTest::helpPathFollowsTheWorkingDirectory()
{
    QFETCH(QString, directory);
    QFETCH(QString, path);
    QCOMPARE(CMainFrame::HelpFilePath(directory), path);
}

void MainFrameTest::helpOpensTheFileOfTheCurrentDirectoryFirst()
{
    QTemporaryDir withHelp;
    QTemporaryDir withoutHelp;
    QVERIFY(withHelp.isValid() && withoutHelp.isValid());
    QVERIFY(QDir(withHelp.path()).mkdir("Help"));
    QFile file(withHelp.filePath("Help/WhorlanHtmlHelp.chm"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Neither is the program's own folder, and the test program has no
    // installed help file beside it.
    QVERIFY(QCoreApplication::applicationDirPath() != withHelp.path());
    QVERIFY(!QFileInfo::exists(InstalledHelpPath(QCoreApplication::applicationDirPath())));

    QStringList opened;
    QStringList messages;
    frame->SetHelpViewer([&opened](const QString& path) { opened << path; });
    frame->SetHelpMessage([&messages](const QString& text) { messages << text; });
    const QString start = QDir::currentPath();

    // No file anywhere: nothing opens, and the user is told where Help
    // looked.
    QVERIFY(QDir::setCurrent(withoutHelp.path()));
    frame->FindAction(CMainFrame::ID_SHOW_HELP)->trigger();
    QVERIFY(opened.isEmpty());
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.at(0).contains(QDir(withoutHelp.path()).filePath("Help/WhorlanHtmlHelp.chm")),
             qPrintable(messages.at(0)));
    QVERIFY2(messages.at(0).contains(InstalledHelpPath(QCoreApplication::applicationDirPath())),
             qPrintable(messages.at(0)));

    // The directory of the moment of the command counts.
    QVERIFY(QDir::setCurrent(withHelp.path()));
    frame->FindAction(CMainFrame::ID_SHOW_HELP)->trigger();
    QDir::setCurrent(start);
    QCOMPARE(opened, QStringList{QDir(withHelp.path()).filePath("Help/WhorlanHtmlHelp.chm")});
    QCOMPARE(messages.size(), 1);
}

void MainFrameTest::windowIconHasEverySizeOfTheIconTheme()
{
    const QList<QSize> sizes = frame->windowIcon().availableSizes();
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        // The title bar or panel shows through the icon's corners.
        const QImage image = frame->windowIcon().pixmap(QSize(size, size), 1.0).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        for (const QPoint corner : {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
            QVERIFY2(image.pixelColor(corner).alpha() == 0, qPrintable(QString::number(size)));
    }
}

QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
