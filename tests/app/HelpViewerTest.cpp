// The Help command and the help window: where the file is looked for, what
// happens with a missing or damaged file, and the pages, pictures, links,
// history and contents the window shows.

#include "app/HelpViewer.h"
#include "HelpFixtures.h"
#include "app/HelpBrowser.h"
#include "app/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

using namespace help_fixtures;

namespace {

// Runs `command` and answers the message box it opens, if any. Returns the
// box's text, or an empty string when no box opened.
QString AnswerMessageBox(const std::function<void()>& command)
{
    QString text;
    QTimer timer;
    timer.setInterval(10);
    // A modal box keeps `command` from returning, so the answer has to come from inside the box's
    // own event loop, where this timer still fires. It polls because the moment the box opens
    // isn't known. Should several boxes open in turn, each is accepted and the last text is kept.
    QObject::connect(&timer, &QTimer::timeout, [&text] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    timer.start();
    // Returns once the box, if any, has been accepted. The timer ends with this function and
    // doesn't touch later boxes.
    command();
    return text;
}

// Hidden windows are left out, so a main window that is shown counts as one and anything above
// that is a window the command left behind.
int VisibleTopLevelWindows()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += widget->isVisible() ? 1 : 0;
    return count;
}

} // namespace

// The help window is one per process, reached through Instance(), so these tests share it along
// with the working directory. Each starts without a window and relies on cleanup() to leave none
// for the next.
class HelpViewerTest : public QObject
{
    Q_OBJECT

    QString startDirectory;
    // Filled by handUrlToDesktop(); a test that reads it clears it first.
    QList<QUrl> handedToDesktop;

    // Returns null when the file is refused or the window doesn't appear in time. Waiting for
    // exposure matters because the clicks and the screen grab need a window that is laid out and
    // painted.
    CHelpViewer* OpenCommittedHelp()
    {
        if (!CHelpViewer::Open(HELP_FILE))
            return nullptr;
        CHelpViewer* viewer = CHelpViewer::Instance();
        if (viewer && !QTest::qWaitForWindowExposed(viewer))
            return nullptr;
        return viewer;
    }

    // Clicks the link whose text is `text` in the page shown, as the user
    // would; fails when the page has no such link.
    static bool ClickLink(CHelpBrowser* browser, const QString& text)
    {
        // The words may also stand in plain text or a heading before the link, so matches are
        // passed over until one lies in an anchor.
        QTextCursor found = browser->document()->find(text, 0, QTextDocument::FindCaseSensitively);
        while (!found.isNull()) {
            QTextCursor inside(browser->document());
            inside.setPosition(found.selectionStart() + 1);
            // charFormat() describes the character before the cursor, here the second one of the
            // match, which avoids doubt about the format at the link's edge. The text searched for
            // therefore needs at least two characters.
            inside.setPosition(found.selectionStart() + 2, QTextCursor::KeepAnchor);
            if (inside.charFormat().isAnchor())
                break;
            // Searching from the old match goes on behind it, so the loop ends at the last
            // occurrence.
            found = browser->document()->find(text, found, QTextDocument::FindCaseSensitively);
        }
        if (found.isNull())
            return false;
        QTextCursor middle(browser->document());
        // The middle keeps the click off the link's edges: a match from 100 to 108 puts the cursor
        // at 104.
        middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
        browser->setTextCursor(middle);
        browser->ensureCursorVisible();
        // The rectangle is in viewport coordinates and changes with scrolling, so it is taken only
        // after the cursor has been brought into view.
        const QPoint point = browser->cursorRect(middle).center();
        // Makes sure the point really hits a link, so that a missed click is reported here and not
        // as a wrong page later.
        if (browser->anchorAt(point).isEmpty())
            return false;
        // The viewport, not the browser widget around it, is what receives mouse events in a
        // scroll area.
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, point);
        return true;
    }

    // Returns null for a name that is absent and also for one that occurs more than once, so a
    // caller never gets an arbitrary one of several.
    static QTreeWidgetItem* ContentsItem(QTreeWidget* contents, const QString& name)
    {
        const QList<QTreeWidgetItem*> items = contents->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return items.size() == 1 ? items.front() : nullptr;
    }

public slots:
    // Called by name through the meta-object system, so it has to be a slot taking one QUrl, and
    // its name must match the string given to setUrlHandler.
    void handUrlToDesktop(const QUrl& url) { handedToDesktop << url; }

private slots:
    void initTestCase()
    {
        startDirectory = QDir::currentPath();
        QVERIFY2(QFileInfo(HELP_FILE).isFile(), qPrintable(HELP_FILE));
    }
    // Runs after each test, failed ones included. Deleting null is harmless when a test left no
    // window or its main window took the viewer along. The check then proves that Instance()
    // forgets a deleted window.
    void cleanup()
    {
        delete CHelpViewer::Instance();
        QVERIFY(!CHelpViewer::Instance());
        QDir::setCurrent(startDirectory);
    }

    void helpCommandLooksUnderTheWorkingDirectoryOfTheMoment();
    void helpCommandWithADamagedFileSaysSo();
    void unusableFilesOpenNothing_data();
    void unusableFilesOpenNothing();
    void unusableFileLeavesTheOpenWindowAsItWas();
    void opensAtTheDefaultTopic();
    void openingAgainRaisesTheOneWindow();
    void closingEndsTheWindow();
    void followingALinkLoadsItsPage();
    void picturesComeFromTheFile();
    void backAndForwardWalkTheHistory();
    void contentsListTheTopics();
    void contentsFollowThePageShown();
    void missingPageShowsANotice();
    void linksOutsideTheFileGoToTheDesktop();
};

void HelpViewerTest::helpCommandLooksUnderTheWorkingDirectoryOfTheMoment()
{
    QTemporaryDir withHelp;
    QTemporaryDir withoutHelp;
    QVERIFY(withHelp.isValid() && withoutHelp.isValid());
    QVERIFY(QDir(withHelp.path()).mkdir("Help"));
    // A complete copy, since this time the window has to open and show a page.
    QVERIFY(QFile::copy(HELP_FILE, withHelp.filePath("Help/WhorlanHtmlHelp.chm")));
    // Neither is the program's own folder.
    QVERIFY(QCoreApplication::applicationDirPath() != withHelp.path());

    CMainFrame frame;
    frame.InitialUpdateFrame();
    frame.show();

    // Without a file there (and none installed beside the test program),
    // a message box names the places Help looked in, and no window stays.
    QVERIFY(QDir::setCurrent(withoutHelp.path()));
    // The command blocks in its message box, so it is run through the helper that answers it.
    const QString message = AnswerMessageBox([&frame] { frame.OnCommand(CMainFrame::ID_SHOW_HELP); });
    QVERIFY2(message.contains(QDir(withoutHelp.path()).filePath("Help/WhorlanHtmlHelp.chm")), qPrintable(message));
    QVERIFY(!CHelpViewer::Instance());
    // The one window left is the main window.
    QCOMPARE(VisibleTopLevelWindows(), 1);

    QVERIFY(QDir::setCurrent(withHelp.path()));
    frame.OnCommand(CMainFrame::ID_SHOW_HELP);
    CHelpViewer* viewer = CHelpViewer::Instance();
    QVERIFY(viewer);
    // Compared as real files, because a temporary folder can be reached through a symbolic link
    // and so be spelled in two ways.
    QCOMPARE(QFileInfo(viewer->FilePath()).canonicalFilePath(),
             QFileInfo(withHelp.filePath("Help/WhorlanHtmlHelp.chm")).canonicalFilePath());
    QVERIFY(viewer->isVisible());
    // Having a parent would normally embed a widget, so this shows that the viewer is still a
    // window of its own.
    QVERIFY(viewer->isWindow());
    // Not modal: the main window goes on taking input.
    QVERIFY(!viewer->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    // It belongs to the main window, and goes with it.
    QCOMPARE(viewer->parentWidget(), &frame);
    QCOMPARE(viewer->CurrentPage(), QString("/index.html"));
}

void HelpViewerTest::helpCommandWithADamagedFileSaysSo()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkdir("Help"));
    // The file is there and can be opened, so the search succeeds and the failure comes from
    // reading it. That must give a different message from the one for a missing file.
    QVERIFY(WriteFile(folder.filePath("Help/WhorlanHtmlHelp.chm"), RandomBytes(20000, 7)));

    CMainFrame frame;
    frame.InitialUpdateFrame();
    frame.show();
    QVERIFY(QDir::setCurrent(folder.path()));
    const QString message = AnswerMessageBox([&frame] { frame.OnCommand(CMainFrame::ID_SHOW_HELP); });
    QVERIFY2(message.contains("could not be read"), qPrintable(message));
    QVERIFY2(message.contains(QDir(folder.path()).filePath("Help/WhorlanHtmlHelp.chm")), qPrintable(message));
    QVERIFY(!CHelpViewer::Instance());
    QCOMPARE(VisibleTopLevelWindows(), 1);
}

// The rows go from no file at all to files that look more and more like help, so that different
// stages of opening have to refuse. The signature row gets past a check of the first four bytes,
// and the truncated row has a real header but lacks what follows.
void HelpViewerTest::unusableFilesOpenNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("folder of that name") << "folder";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("random bytes") << "random";
    QTest::newRow("CHM signature, then random bytes") << "signature";
    QTest::newRow("first 4 KiB of a help file") << "truncated";
    QTest::newRow("HTML page") << "html";
}

void HelpViewerTest::unusableFilesOpenNothing()
{
    QFETCH(QString, kind);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("WhorlanHtmlHelp.chm");
    // "missing" matches none of these branches, so nothing is created at the path.
    if (kind == "folder")
        QVERIFY(QDir(folder.path()).mkdir("WhorlanHtmlHelp.chm"));
    else if (kind == "empty")
        QVERIFY(WriteFile(path, {}));
    else if (kind == "random")
        QVERIFY(WriteFile(path, RandomBytes(65536, 2002)));
    else if (kind == "signature")
        QVERIFY(WriteFile(path, "ITSF" + RandomBytes(65536, 1979)));
    else if (kind == "truncated")
        QVERIFY(WriteFile(path, ReadFile(HELP_FILE).left(4096)));
    else if (kind == "html")
        QVERIFY(WriteFile(path, "<html><head><title>Help</title></head><body>Help</body></html>"));

    QVERIFY(!CHelpViewer::Open(path));
    QVERIFY(!CHelpViewer::Instance());
    // Zero here, as this test makes no main window.
    QCOMPARE(VisibleTopLevelWindows(), 0);
}

void HelpViewerTest::unusableFileLeavesTheOpenWindowAsItWas()
{
    CHelpViewer* viewer = OpenCommittedHelp();
    QVERIFY(viewer);
    // Leaves the default topic first; otherwise a window wrongly reset to its start page would
    // look unchanged.
    QVERIFY(ClickLink(viewer->Browser(), "Printing"));
    QCOMPARE(viewer->CurrentPage(), QString("/printing.html"));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString damaged = folder.filePath("WhorlanHtmlHelp.chm");
    QVERIFY(WriteFile(damaged, RandomBytes(4096, 5)));
    // The refusal has to come before the open window is touched: the same object, file and page
    // are expected afterwards.
    QVERIFY(!CHelpViewer::Open(damaged));
    QCOMPARE(CHelpViewer::Instance(), viewer);
    QCOMPARE(viewer->FilePath(), QFileInfo(HELP_FILE).absoluteFilePath());
    QCOMPARE(viewer->CurrentPage(), QString("/printing.html"));
}

void HelpViewerTest::opensAtTheDefaultTopic()
{
    CHelpViewer* viewer = OpenCommittedHelp();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), QString("Whorlan Help"));
    QCOMPARE(viewer->CurrentPage(), QString("/index.html"));
    // The browser's title comes from the page itself, so this shows that the page was loaded and
    // not just its address set.
    QCOMPARE(viewer->Browser()->documentTitle(), QString("Whorlan Help"));
    QVERIFY(viewer->Browser()->toPlainText().contains("golden angle"));
    // A fresh window has nowhere to go back or forward to.
    QVERIFY(!viewer->BackAction()->isEnabled());
    QVERIFY(!viewer->ForwardAction()->isEnabled());
}

void HelpViewerTest::openingAgainRaisesTheOneWindow()
{
    CHelpViewer* viewer = OpenCommittedHelp();
    QVERIFY(viewer);
    // Another page and a minimized window make both effects visible: opening again must restore
    // the window without going back to the default topic.
    QVERIFY(ClickLink(viewer->Browser(), "The graphs"));
    viewer->showMinimized();

    QVERIFY(CHelpViewer::Open(HELP_FILE));
    QCOMPARE(CHelpViewer::Instance(), viewer);
    QVERIFY(viewer->isVisible());
    QVERIFY(!viewer->isMinimized());
    // The reader's place is kept.
    QCOMPARE(viewer->CurrentPage(), QString("/graphs.html"));
    // Instance() can name just one window, so a second viewer would show up only by counting the
    // top-level widgets.
    int viewers = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        viewers += qobject_cast<CHelpViewer*>(widget) ? 1 : 0;
    QCOMPARE(viewers, 1);

    // Another help file (the working directory changed) replaces the pages
    // in the same window, from its default topic.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString other = folder.filePath("WhorlanHtmlHelp.chm");
    // The copy has the same content under another path, so it is the path that decides whether the
    // pages are replaced.
    QVERIFY(QFile::copy(HELP_FILE, other));
    QVERIFY(CHelpViewer::Open(other));
    QCOMPARE(CHelpViewer::Instance(), viewer);
    QCOMPARE(viewer->FilePath(), QFileInfo(other).absoluteFilePath());
    QCOMPARE(viewer->CurrentPage(), QString("/index.html"));
    QCOMPARE(viewer->Browser()->documentTitle(), QString("Whorlan Help"));
    // The history is dropped with the old file, so Back can't lead to one of its pages.
    QVERIFY(!viewer->BackAction()->isEnabled());
}

void HelpViewerTest::closingEndsTheWindow()
{
    // The pointer turns null when the window is destroyed, which is how the deletion is observed
    // further down.
    QPointer<CHelpViewer> closed = OpenCommittedHelp();
    QVERIFY(closed);
    QVERIFY(closed->close());
    // Instance() must be empty as soon as the window is closed, although the object itself still
    // waits for its deletion.
    QVERIFY(!CHelpViewer::Instance());

    // Help again before the closed window is gone: a window of its own.
    QVERIFY(CHelpViewer::Open(HELP_FILE));
    QPointer<CHelpViewer> reopened = CHelpViewer::Instance();
    // The closed window still exists here, so the two addresses can't be equal by reuse of memory.
    QVERIFY(reopened && reopened != closed);
    // Deferred deletions wait for an event loop, and none runs between these lines, so they are
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!closed);
    QVERIFY(reopened && reopened->isVisible());
    // The old window's end must not clear the instance that by now belongs to the new one.
    QCOMPARE(CHelpViewer::Instance(), reopened.data());
    QCOMPARE(reopened->CurrentPage(), QString("/index.html"));
}

void HelpViewerTest::followingALinkLoadsItsPage()
{
    CHelpViewer* viewer = OpenCommittedHelp();
    QVERIFY(viewer);
    QVERIFY(ClickLink(viewer->Browser(), "The control panel"));
    QCOMPARE(viewer->CurrentPage(), QString("/control-panel.html"));
    QCOMPARE(viewer->Browser()->documentTitle(), QString("The control panel"));
    // Text from the body, so a page that brought only its title would fail.
    QVERIFY(viewer->Browser()->toPlainText().contains("130 to 1000"));
    QVERIFY(viewer->BackAction()->isEnabled());
}

void HelpViewerTest::picturesComeFromTheFile()
{
    CHelpViewer* viewer = OpenCommittedHelp();
    QVERIFY(viewer);
    CHelpBrowser* browser = viewer->Browser();

    // Named relative to the page, as the page names it.
    const QVariant data = browser->loadResource(QTextDocument::ImageResource, QUrl("images/golden-angle.png"));
    const QImage image = QImage::fromData(data.toByteArray());
    QCOMPARE(image.size(), QSize(400, 300));

    // And on screen: bring the first picture into view and look for the
    // blue of the circles in what the page shows.
    QTextCursor cursor(browser->document());
    const QString text = browser->document()->toRawText();
    // In the raw text a picture is a single placeholder character, so its index is also its
    // position in the document.
    const qsizetype picture = text.indexOf(QChar::ObjectReplacementCharacter);
    QVERIFY(picture >= 0);
    cursor.setPosition(static_cast<int>(picture));
    browser->setTextCursor(cursor);
    browser->ensureCursorVisible();
    // The fixed format gives each pixel full opacity, so it can be compared with qRgb() by plain
    // equality.
    const QImage shown = browser->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int blue = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            blue += shown.pixel(x, y) == qRgb(0, 0, 200) ? 1 : 0;
    // Only exact matches count, so blended edge pixels are left out. The bound is low for a
    // picture of 400 by 300, or 120000 pixels: less than one in a hundred has to be blue.
    QVERIFY2(blue > 1000, qPrintable(QString::number(blue)));
}

void HelpViewerTest::backAndForwardWalkTheHistory()
{
    CHelpViewer* viewer = OpenCommittedHelp();
    QVERIFY(viewer);
    QVERIFY(ClickLink(viewer->Browser(), "The slider strip"));
    QCOMPARE(viewer->CurrentPage(), QString("/sliders.html"));
    // The search heeds case, so this is the link as written in running text, not the topic's
    // title.
    QVERIFY(ClickLink(viewer->Browser(), "fraction panel"));
    QCOMPARE(viewer->CurrentPage(), QString("/fraction-panel.html"));

    // The history now holds index, sliders and fraction panel, with the last one shown. Two steps
    // back reach its start, where Back is disabled, and two steps forward reach its end, where
    // Forward is.
    viewer->BackAction()->trigger();
    QCOMPARE(viewer->CurrentPage(), QString("/sliders.html"));
    QVERIFY(viewer->ForwardAction()->isEnabled());
    viewer->BackAction()->trigger();
    QCOMPARE(viewer->CurrentPage(), QString("/index.html"));
    QCOMPARE(viewer->Browser()->documentTitle(), QString("Whorlan Help"));
    QVERIFY(!viewer->BackAction()->isEnabled());

    viewer->ForwardAction()->trigger();
    QCOMPARE(viewer->CurrentPage(), QString("/sliders.html"));
    viewer->ForwardAction()->trigger();
    QCOMPARE(viewer->CurrentPage(), QString("/fraction-panel.html"));
    QVERIFY(!viewer->ForwardAction()->isEnabled());

    // Home is tried from the far end of the history, where the page shown isn't already the
    // default topic.
    viewer->HomeAction()->trigger();
    QCOMPARE(viewer->CurrentPage(), QString("/index.html"));
}

void HelpViewerTest::contentsListTheTopics()
{
    CHelpViewer* viewer = OpenCommittedHelp();
    QVERIFY(viewer);
    QTreeWidget* contents = viewer->Contents();
    QCOMPARE(contents->topLevelItemCount(), 1);
    QTreeWidgetItem* top = contents->topLevelItem(0);
    QCOMPARE(top->text(0), QString("Whorlan Help"));
    QStringList names;
    for (int i = 0; i < top->childCount(); ++i)
        names << top->child(i)->text(0);
    // Compares names and order with the shared list, so a new topic has to be added there as well.
    QCOMPARE(names, TOPICS);

    // A click on an entry shows its page.
    QTreeWidgetItem* printing = ContentsItem(contents, "Printing");
    QVERIFY(printing);
    // An item outside the visible part has no usable rectangle for the click, so it is scrolled
    // into view before its position is asked for.
    contents->scrollToItem(printing);
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualItemRect(printing).center());
    QCOMPARE(viewer->CurrentPage(), QString("/printing.html"));
    QCOMPARE(viewer->Browser()->documentTitle(), QString("Printing"));
}

void HelpViewerTest::contentsFollowThePageShown()
{
    CHelpViewer* viewer = OpenCommittedHelp();
    QVERIFY(viewer);
    QTreeWidget* contents = viewer->Contents();
    QCOMPARE(contents->currentItem(), ContentsItem(contents, "Whorlan Help"));
    // The selection has to follow a link clicked in the page, not just a click in the tree, and go
    // back with the history.
    QVERIFY(ClickLink(viewer->Browser(), "The graphs"));
    QCOMPARE(contents->currentItem(), ContentsItem(contents, "The graphs"));
    viewer->BackAction()->trigger();
    QCOMPARE(contents->currentItem(), ContentsItem(contents, "Whorlan Help"));
}

void HelpViewerTest::missingPageShowsANotice()
{
    CHelpViewer* viewer = OpenCommittedHelp();
    QVERIFY(viewer);
    viewer->Browser()->setSource(CHelpBrowser::UrlOf("/no-such-page.html"));
    QCOMPARE(viewer->Browser()->documentTitle(), QString("Page not found"));
    QVERIFY(viewer->Browser()->toPlainText().contains("/no-such-page.html"));
    // The notice takes a place in the history like a page, so Back returns to where the reader
    // was.
    viewer->BackAction()->trigger();
    QCOMPARE(viewer->CurrentPage(), QString("/index.html"));
}

void HelpViewerTest::linksOutsideTheFileGoToTheDesktop()
{
    CHelpViewer* viewer = OpenCommittedHelp();
    QVERIFY(viewer);
    handedToDesktop.clear();
    // Takes the place of the desktop's own handling, so no web browser starts while the tests run.
    QDesktopServices::setUrlHandler("https", this, "handUrlToDesktop");
    viewer->Browser()->setSource(QUrl("https://example.org/phyllotaxis"));
    // Removed before the comparisons, because a failing one leaves the function and would keep the
    // handler registered.
    QDesktopServices::unsetUrlHandler("https");
    QCOMPARE(handedToDesktop, QList<QUrl>{QUrl("https://example.org/phyllotaxis")});
    // The foreign address must leave neither a new page nor a step in the history.
    QCOMPARE(viewer->CurrentPage(), QString("/index.html"));
    QVERIFY(!viewer->BackAction()->isEnabled());
}

QTEST_MAIN(HelpViewerTest)
#include "HelpViewerTest.moc"
