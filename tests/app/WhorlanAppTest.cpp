// Start-up from the command line, the titles on the way, the recent-file
// list and the preview-page setting, and the About command.

#include "app/WhorlanApp.h"
#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/WhorlanDoc.h"
#include "ui/WhorlanView.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Records every title that a main window takes, in order.
class TitleRecorder : public QObject
{
public:
    QStringList titles;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowTitleChange)
            if (auto* window = qobject_cast<QMainWindow*>(watched))
                titles << window->windowTitle();
        return false;
    }
};

QSettings Profile()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Local AppWizard-Generated Applications",
                     "Whorlan");
}

} // namespace

class WhorlanAppTest : public QObject
{
    Q_OBJECT

    QTemporaryDir settingsDir;
    QTemporaryDir files;

    QString MakeFile(const QString& name, const QByteArray& contents = "loci")
    {
        QFile file(files.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            return {};
        return file.fileName();
    }

    // One run of the program with these arguments after the program name,
    // through to its exit; returns whether it started.
    bool Run(const QStringList& arguments, QString* error = nullptr)
    {
        CWhorlanApp app;
        QString message;
        const bool started = app.InitInstance(QStringList{"whorlan"} + arguments, &message);
        app.ExitInstance();
        if (error)
            *error = message;
        return started;
    }

private slots:
    void initTestCase();
    void init();

    void startsWithANewDocumentAndTheFinalTitle();
    void aFileThatCannotBeOpenedStopsTheStartWithItsName_data();
    void aFileThatCannotBeOpenedStopsTheStartWithItsName();
    void aFileOnTheCommandLineIsOpenedWithoutBeingRead();
    void onlyTheFirstNameCounts();
    void recentFileListKeepsTheLastThreeMostRecentFirst();
    void recentFileListIsWrittenBackWithoutGaps();
    void previewPagesIsWrittenBackOnlyWhenNotZero_data();
    void previewPagesIsWrittenBackOnlyWhenNotZero();
    void aboutCommandRunsTheAboutBoxModally();
};

void WhorlanAppTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(settingsDir.isValid() && files.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QVERIFY(Profile().fileName().startsWith(settingsDir.path()));
}

void WhorlanAppTest::init()
{
    QSettings profile = Profile();
    profile.clear();
    profile.sync();
}

void WhorlanAppTest::startsWithANewDocumentAndTheFinalTitle()
{
    TitleRecorder recorder;
    qApp->installEventFilter(&recorder);
    CWhorlanApp app;
    QString error;
    const bool started = app.InitInstance({"whorlan"}, &error);
    qApp->removeEventFilter(&recorder);
    QVERIFY2(started, qPrintable(error));

    CMainFrame* frame = app.GetMainWnd();
    QVERIFY(frame && frame->isVisible());
    QCOMPARE(frame->windowTitle(), QString(" Whorlan"));
    QCOMPARE(frame->GetActiveView()->size(), QSize(627, 479));
    QVERIFY(app.GetDocument()->GetPathName().isEmpty());
    QVERIFY(!app.GetDocument()->IsModified());
    QVERIFY(app.RecentFileList().isEmpty());

    // On the way: the view's banner (two blanks and the name in capitals),
    // then the new document's title, then the final one.
    const int banner = recorder.titles.indexOf(QRegularExpression("^  WHORLAN .*"));
    QVERIFY2(banner >= 0, qPrintable(recorder.titles.join('|')));
    const int document = recorder.titles.indexOf("Untitled - Whorlan", banner);
    QVERIFY2(document > banner, qPrintable(recorder.titles.join('|')));
    QCOMPARE(recorder.titles.last(), QString(" Whorlan"));

    QCOMPARE(QCoreApplication::organizationName(), QString("Local AppWizard-Generated Applications"));
    QCOMPARE(QCoreApplication::applicationName(), QString("Whorlan"));
}

void WhorlanAppTest::aFileThatCannotBeOpenedStopsTheStartWithItsName_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << files.filePath("no such pattern.whl");
    QTest::newRow("missing folder") << files.filePath("nowhere/pattern.whl");
    QTest::newRow("folder") << files.path();
}

void WhorlanAppTest::aFileThatCannotBeOpenedStopsTheStartWithItsName()
{
    QFETCH(QString, path);
    CWhorlanApp app;
    QString error;
    QVERIFY(!app.InitInstance({"whorlan", path}, &error));
    QVERIFY2(error.contains('"' + path + '"'), qPrintable(error));
    // No window was made, and the file did not enter the list.
    QCOMPARE(app.GetMainWnd(), nullptr);
    QVERIFY(app.RecentFileList().isEmpty());
    app.ExitInstance();
    QVERIFY(!Profile().contains("Recent File List/File1"));
}

void WhorlanAppTest::aFileOnTheCommandLineIsOpenedWithoutBeingRead()
{
    // A pipe holding a few bytes: opening it works, and anything read from
    // it would be gone from it afterwards.
    const QString pipe = files.filePath("pattern.pipe");
    const QByteArray path = QFile::encodeName(pipe);
    QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    // Read-write, so that opening does not wait for the other end.
    const int fd = ::open(path.constData(), O_RDWR | O_NONBLOCK);
    QVERIFY(fd >= 0);
    const QByteArray contents = "whorl";
    QCOMPARE(::write(fd, contents.constData(), contents.size()), static_cast<ssize_t>(contents.size()));

    {
        CWhorlanApp app;
        QString error;
        QVERIFY2(app.InitInstance({"whorlan", pipe}, &error), qPrintable(error));
        QCOMPARE(app.GetDocument()->GetPathName(), pipe);
        QCOMPARE(app.GetMainWnd()->windowTitle(), QString(" Whorlan"));
        QCOMPARE(app.RecentFileList(), QStringList{pipe});
        app.ExitInstance();
    }

    char buffer[16] = {};
    const ssize_t left = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    QCOMPARE(QByteArray(buffer, static_cast<int>(left)), contents);
    QCOMPARE(Profile().value("Recent File List/File1").toString(), pipe);

    // A plain file stays as it was.
    const QString file = MakeFile("plain.whl", "unchanged");
    const QDateTime modified = QFileInfo(file).lastModified();
    QVERIFY(Run({file}));
    QFile check(file);
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), QByteArray("unchanged"));
    QCOMPARE(QFileInfo(file).lastModified(), modified);
}

void WhorlanAppTest::onlyTheFirstNameCounts()
{
    const QString first = MakeFile("first.whl");
    QCOMPARE(CWhorlanApp::ParseCommandLine({"whorlan"}), QString());
    QCOMPARE(CWhorlanApp::ParseCommandLine({"whorlan", first, "second.whl"}), first);

    QVERIFY(Run({first, files.filePath("missing.whl")}));
    QCOMPARE(Profile().value("Recent File List/File1").toString(), first);
    QVERIFY(!Profile().contains("Recent File List/File2"));
}

void WhorlanAppTest::recentFileListKeepsTheLastThreeMostRecentFirst()
{
    QStringList paths;
    for (const char* name : {"a.whl", "b.whl", "c.whl", "d.whl"})
        paths << MakeFile(name);

    // Four runs, each opening one file: the list passes from run to run
    // through the settings.
    for (const QString& path : paths)
        QVERIFY(Run({path}));

    QSettings profile = Profile();
    profile.beginGroup("Recent File List");
    QCOMPARE(profile.childKeys(), (QStringList{"File1", "File2", "File3"}));
    QCOMPARE(profile.value("File1").toString(), paths[3]);
    QCOMPARE(profile.value("File2").toString(), paths[2]);
    QCOMPARE(profile.value("File3").toString(), paths[1]);
    profile.endGroup();

    // Opening a listed file again moves it to the top without a duplicate,
    // and a relative name is kept as a full path.
    CWhorlanApp app;
    QString error;
    QVERIFY2(app.InitInstance({"whorlan"}, &error), qPrintable(error));
    QCOMPARE(app.RecentFileList(), (QStringList{paths[3], paths[2], paths[1]}));
    QVERIFY(app.OpenDocumentFile(paths[2], &error));
    QCOMPARE(app.RecentFileList(), (QStringList{paths[2], paths[3], paths[1]}));
    const QString start = QDir::currentPath();
    QDir::setCurrent(files.path());
    const bool opened = app.OpenDocumentFile("a.whl", &error);
    QDir::setCurrent(start);
    QVERIFY2(opened, qPrintable(error));
    QCOMPARE(app.RecentFileList(), (QStringList{paths[0], paths[2], paths[3]}));
    QVERIFY(!app.OpenDocumentFile(files.filePath("gone.whl"), &error));
    QCOMPARE(app.RecentFileList().first(), paths[0]);
}

void WhorlanAppTest::recentFileListIsWrittenBackWithoutGaps()
{
    // An entry missing in the middle closes up, and no old entry is left
    // behind past the end of the list.
    {
        QSettings profile = Profile();
        profile.setValue("Recent File List/File1", "/patterns/one.whl");
        profile.setValue("Recent File List/File3", "/patterns/three.whl");
    }
    QVERIFY(Run({}));
    QSettings profile = Profile();
    profile.beginGroup("Recent File List");
    QCOMPARE(profile.childKeys(), (QStringList{"File1", "File2"}));
    QCOMPARE(profile.value("File1").toString(), QString("/patterns/one.whl"));
    QCOMPARE(profile.value("File2").toString(), QString("/patterns/three.whl"));
}

void WhorlanAppTest::previewPagesIsWrittenBackOnlyWhenNotZero_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: no value
    QTest::addColumn<int>("read");
    QTest::addColumn<QVariant>("set"); // invalid: left as read
    QTest::addColumn<QVariant>("written");
    QTest::newRow("absent stays absent") << QVariant() << 0 << QVariant() << QVariant();
    QTest::newRow("kept") << QVariant(2) << 2 << QVariant() << QVariant(2);
    QTest::newRow("changed") << QVariant(2) << 2 << QVariant(4) << QVariant(4);
    QTest::newRow("zero is not written") << QVariant(2) << 2 << QVariant(0) << QVariant(2);
    QTest::newRow("set from absent") << QVariant() << 0 << QVariant(1) << QVariant(1);
}

void WhorlanAppTest::previewPagesIsWrittenBackOnlyWhenNotZero()
{
    QFETCH(QVariant, stored);
    QFETCH(int, read);
    QFETCH(QVariant, set);
    QFETCH(QVariant, written);

    if (stored.isValid()) {
        QSettings profile = Profile();
        profile.setValue("Settings/PreviewPages", stored);
    }
    CWhorlanApp app;
    QString error;
    QVERIFY2(app.InitInstance({"whorlan"}, &error), qPrintable(error));
    QCOMPARE(app.m_nNumPreviewPages, read);
    if (set.isValid())
        app.m_nNumPreviewPages = set.toInt();
    app.ExitInstance();

    const QVariant value = Profile().value("Settings/PreviewPages");
    QCOMPARE(value.isValid(), written.isValid());
    if (written.isValid())
        QCOMPARE(value.toInt(), written.toInt());
}

void WhorlanAppTest::aboutCommandRunsTheAboutBoxModally()
{
    CWhorlanApp app;
    QString error;
    QVERIFY2(app.InitInstance({"whorlan"}, &error), qPrintable(error));

    QString seen;
    QTimer::singleShot(0, [&seen] {
        auto* dialog = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = dialog->windowTitle();
        dialog->findChild<QPushButton*>("ok")->click();
    });
    app.GetMainWnd()->FindAction(CMainFrame::ID_APP_ABOUT)->trigger();
    QCOMPARE(seen, QString(" About Whorlan"));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

QTEST_MAIN(WhorlanAppTest)
#include "WhorlanAppTest.moc"
