// Where Help finds its file: the working directory's Help folder first,
// then the copy installed with the program, found from the program's own
// folder.

#include "app/HelpLocation.h"
#include "app/ChmFile.h"
#include "app/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What a place holds where a help file may be.
enum class Entry { Nothing, File, Folder };

// QVERIFY returns from this function alone: after a failure the calling test is marked as failed
// but still runs on.
void Make(const QString& path, Entry entry)
{
    // The parent folder is made even for Nothing, so in that case just the file itself is absent.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    if (entry == Entry::File) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Four bytes are enough here, as the search for a place doesn't need a complete help file.
        QVERIFY(file.write("ITSF") == 4);
    } else if (entry == Entry::Folder) {
        QVERIFY(QDir().mkpath(path));
    }
}

} // namespace

// Lets the enum travel through the test table's columns. It has to stand at global scope and
// before the first use of the type in addColumn and QFETCH.
Q_DECLARE_METATYPE(Entry)

class HelpLocationTest : public QObject
{
    Q_OBJECT

private slots:
    void installedPathIsRelativeToTheProgram_data();
    void installedPathIsRelativeToTheProgram();
    void firstReadableFileWins_data();
    void firstReadableFileWins();
    void installedProgramFindsItsHelpFromAnyFolder();
};

// The expected path goes up from the program folder to its prefix, then down into share: /usr/bin
// gives /usr/share/whorlan. The trailing slash and dotted rows check that the folder is cleaned
// first, since going up one step from ".local/bin/" as plain text would only drop the slash.
void HelpLocationTest::installedPathIsRelativeToTheProgram_data()
{
    QTest::addColumn<QString>("programDirectory");
    QTest::addColumn<QString>("path");
    QTest::newRow("system") << "/usr/bin"
                            << "/usr/share/whorlan/Help/WhorlanHtmlHelp.chm";
    QTest::newRow("home, trailing slash") << "/home/user/.local/bin/"
                                          << "/home/user/.local/share/whorlan/Help/WhorlanHtmlHelp.chm";
    QTest::newRow("own prefix") << "/opt/whorlan/bin"
                                << "/opt/whorlan/share/whorlan/Help/WhorlanHtmlHelp.chm";
    QTest::newRow("dotted") << "/opt/./x/../whorlan/bin"
                            << "/opt/whorlan/share/whorlan/Help/WhorlanHtmlHelp.chm";
}

void HelpLocationTest::installedPathIsRelativeToTheProgram()
{
    QFETCH(QString, programDirectory);
    QFETCH(QString, path);
    QCOMPARE(InstalledHelpPath(programDirectory), path);
}

// The last column names a place instead of a path, because the temporary folder doesn't exist
// until the row runs. The folder rows show that a path which merely exists is not enough: it has
// to be a file.
void HelpLocationTest::firstReadableFileWins_data()
{
    QTest::addColumn<Entry>("current");
    QTest::addColumn<Entry>("installed");
    QTest::addColumn<QString>("found");
    QTest::newRow("both") << Entry::File << Entry::File << "current";
    QTest::newRow("current only") << Entry::File << Entry::Nothing << "current";
    QTest::newRow("installed only") << Entry::Nothing << Entry::File << "installed";
    QTest::newRow("folder in the way") << Entry::Folder << Entry::File << "installed";
    QTest::newRow("neither") << Entry::Nothing << Entry::Nothing << "";
    QTest::newRow("folders only") << Entry::Folder << Entry::Folder << "";
}

void HelpLocationTest::firstReadableFileWins()
{
    QFETCH(Entry, current);
    QFETCH(Entry, installed);
    QFETCH(QString, found);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    // The two places lie in separate branches of the temporary folder, so a file made for one
    // can't be found as the other.
    const QString workingDirectory = root.filePath("work");
    const QString programDirectory = root.filePath("prefix/bin");
    QVERIFY(QDir().mkpath(workingDirectory) && QDir().mkpath(programDirectory));
    const QString currentFile = CurrentDirectoryHelpPath(workingDirectory);
    const QString installedFile = root.filePath("prefix/share/whorlan/Help/WhorlanHtmlHelp.chm");
    // Checked before anything is created: if the installed path were computed differently, the
    // rows below would plant their file where nobody looks.
    QCOMPARE(InstalledHelpPath(programDirectory), installedFile);
    Make(currentFile, current);
    Make(installedFile, installed);

    // An empty name becomes an empty path, which is what the search returns when neither place has
    // a file.
    const QString expected = found == "current" ? currentFile : found == "installed" ? installedFile : QString();
    QCOMPARE(FindHelpFile(workingDirectory, programDirectory), expected);
}

// Run by the installation test, on a copy of this program placed in an
// installed bin folder: the real Help command, started from a folder that
// holds no Help folder, opens the installed help file, and a Help folder in
// the working directory still comes first.
void HelpLocationTest::installedProgramFindsItsHelpFromAnyFolder()
{
    const QString installed = qEnvironmentVariable("WHORLAN_INSTALLED_HELP");
    if (installed.isEmpty())
        QSKIP("run by the installation test on an installed copy (WHORLAN_INSTALLED_HELP)");
    // Opened in full, because the viewer below is replaced and would not notice a damaged file.
    QVERIFY2(CChmFile::Open(installed) != nullptr, qPrintable(installed + " is not a readable help file"));

    QTemporaryDir empty;
    QTemporaryDir withHelp;
    QVERIFY(empty.isValid() && withHelp.isValid());
    // A stub is enough, as the replaced viewer only records the path.
    Make(withHelp.filePath("Help/WhorlanHtmlHelp.chm"), Entry::File);

    CMainFrame frame;
    QStringList opened;
    QStringList messages;
    frame.SetHelpViewer([&opened](const QString& path) { opened << path; });
    frame.SetHelpMessage([&messages](const QString& text) { messages << text; });

    // The working directory belongs to the whole process, so it is put back before the
    // comparisons, which leave the function when they fail.
    const QString start = QDir::currentPath();
    QVERIFY(QDir::setCurrent(empty.path()));
    frame.FindAction(CMainFrame::ID_SHOW_HELP)->trigger();
    // The same window is used for both commands, so this also shows that the directory is looked
    // up at each command and not remembered from the first.
    QVERIFY(QDir::setCurrent(withHelp.path()));
    frame.FindAction(CMainFrame::ID_SHOW_HELP)->trigger();
    QDir::setCurrent(start);

    QCOMPARE(messages, QStringList());
    QCOMPARE(opened.size(), 2);
    // The installed path may be spelled differently when derived from the program's folder, so
    // both sides are resolved to the real file. The second path is compared as spelled.
    QCOMPARE(QFileInfo(opened.at(0)).canonicalFilePath(), QFileInfo(installed).canonicalFilePath());
    QCOMPARE(opened.at(1), QDir(withHelp.path()).filePath("Help/WhorlanHtmlHelp.chm"));
}

QTEST_MAIN(HelpLocationTest)
#include "HelpLocationTest.moc"
