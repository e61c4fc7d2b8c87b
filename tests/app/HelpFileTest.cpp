// The help file kept in the repository: the one its sources compile to,
// with every link and picture inside it, quoting the menus exactly.

#include "HelpFixtures.h"
#include "app/ChmFile.h"
#include "app/HelpBrowser.h"
#include "app/HelpContents.h"
#include "app/MainFrame.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextDocument>
#include <QtTest>

#include <memory>

using namespace help_fixtures;

namespace {

// The [OPTIONS] entries of a help project file.
QMap<QString, QString> ProjectOptions(const QByteArray& project)
{
    QMap<QString, QString> options;
    bool inOptions = false;
    // Splitting at the line feed leaves a carriage return on files with CRLF ends; the trimming
    // below takes it off.
    for (const QByteArray& rawLine : project.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Each section header sets the flag anew, so a key of the same name in another section
            // can't replace an option.
            inOptions = line.compare(QLatin1String("[OPTIONS]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        // Cuts at the first equals sign, so a value may hold more of them. A position of -1 (no
        // sign) or 0 (no name) is skipped. Names are stored in lower case and must be asked for
        // that way: "Default topic=index.html" is found as "default topic". A repeated name keeps
        // its last value.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (inOptions && equals > 0)
            options.insert(line.left(equals).trimmed().toLower(), line.mid(equals + 1).trimmed());
    }
    return options;
}

} // namespace

// Each test opens the help file anew and shares no state with the others, so they can run alone or
// in any order.
class HelpFileTest : public QObject
{
    Q_OBJECT

private slots:
    void committedHelpMatchesItsSources()
    {
        const std::unique_ptr<CChmFile> help = CChmFile::Open(HELP_FILE);
        QVERIFY(help);
        const char* hint =
            "Help/WhorlanHtmlHelp.chm is out of date: rebuild it with "
            "'cmake --build build --target helpfile' (needs fp-utils)";

        // Every source file but the project file itself is in the help file,
        // byte for byte, and nothing else is.
        QStringList sources;
        // Being empty also means that no project file has been met yet, which is how a second one
        // is noticed.
        QByteArray project;
        QDirIterator it(HELP_SOURCES, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(".hhp")) {
                QVERIFY2(project.isEmpty(), "more than one project file");
                project = ReadFile(path);
                continue;
            }
            // Paths inside the help file start with a slash and count from the source folder, so
            // images/a.png there becomes /images/a.png.
            const QString internal = "/" + QDir(HELP_SOURCES).relativeFilePath(path);
            sources << internal;
            const std::optional<QByteArray> stored = help->Read(internal);
            QVERIFY2(stored, qPrintable(internal + ": " + hint));
            QVERIFY2(*stored == ReadFile(path), qPrintable(internal + ": " + hint));
        }
        // The directory iterator promises no order, so the list is sorted before it is compared
        // with Files(). The loop above finds sources that are absent or stale; this comparison
        // also finds files that have no source.
        sources.sort();
        if (help->Files() != sources)
            qWarning("%s", hint);
        QCOMPARE(help->Files(), sources);

        // The project's options are the ones the file was compiled with.
        QVERIFY(!project.isEmpty());
        const QMap<QString, QString> options = ProjectOptions(project);
        QVERIFY2(help->DefaultTopic() == CChmFile::InternalPath(options.value("default topic")), hint);
        QVERIFY2(help->Title() == options.value("title"), hint);
        QVERIFY2(help->ContentsFile() == CChmFile::InternalPath(options.value("contents file")), hint);
        // Only the names are compared, because the project and the build may put the file in
        // different folders.
        QCOMPARE(QFileInfo(options.value("compiled file")).fileName(), QFileInfo(HELP_FILE).fileName());
    }

    void everyLinkAndPictureOfTheHelpIsInTheFile()
    {
        const std::unique_ptr<CChmFile> help = CChmFile::Open(HELP_FILE);
        QVERIFY(help);
        // The first group stops at a # sign: "graphs.html#top" gives graphs.html, and "#top" gives
        // an empty target, which is skipped as a link within its own page.
        static const QRegularExpression reference(R"((?:href|src)\s*=\s*"([^"#]*)(#[^"]*)?")",
                                                  QRegularExpression::CaseInsensitiveOption);
        int references = 0;
        for (const QString& page : help->Files()) {
            if (!page.endsWith(".html") && !page.endsWith(".hhc"))
                continue;
            const QString html = QString::fromUtf8(*help->Read(page));
            const QUrl base = CHelpBrowser::UrlOf(page);
            auto match = reference.globalMatch(html);
            while (match.hasNext()) {
                const QString target = match.next().captured(1);
                if (target.isEmpty())
                    continue;
                // Relative targets take the chm scheme and folder of their page, while a full web
                // address keeps its own scheme and fails the next check.
                const QUrl url = base.resolved(QUrl(target));
                QVERIFY2(url.scheme() == "chm", qPrintable(page + " leaves the file: " + target));
                QVERIFY2(help->Contains(url.path()), qPrintable(page + " refers to a missing " + target));
                ++references;
            }
        }
        // The contents page's links, its pictures and every page's way back.
        QVERIFY(references > 20);

        // And every entry of the table of contents opens a page of the file.
        const QList<HelpTopic> topics = ParseHelpContents(*help->Read(help->ContentsFile()));
        // The one extra entry is the top one, Whorlan Help, above the thirteen topics.
        QCOMPARE(topics.size(), TOPICS.size() + 1);
        for (const HelpTopic& topic : topics)
            QVERIFY2(help->Contains(CChmFile::InternalPath(topic.local)), qPrintable(topic.local));
    }

    void helpQuotesTheControlsMenuItemsExactly()
    {
        const std::unique_ptr<CChmFile> help = CChmFile::Open(HELP_FILE);
        QVERIFY(help);
        QTextDocument page;
        page.setHtml(QString::fromUtf8(*help->Read("/controls-menu.html")));
        const QString text = page.toPlainText();

        // The menu is taken from a real main window, which need not be shown, so renaming an item
        // without changing the page fails here.
        CMainFrame frame;
        QMenu* controls = nullptr;
        for (QAction* entry : frame.menuBar()->actions())
            if (entry->text() == "Controls")
                controls = entry->menu();
        QVERIFY(controls);
        int items = 0;
        for (QAction* item : controls->actions()) {
            if (item->isSeparator())
                continue;
            // The quotes are part of the search, so an item whose text merely occurs within a
            // longer phrase doesn't count as quoted.
            QVERIFY2(text.contains('"' + item->text() + '"'), qPrintable(item->text()));
            ++items;
        }
        // A new or removed item changes this count, which calls for a look at the page; it also
        // keeps an empty menu from passing.
        QCOMPARE(items, 8);
    }
};

QTEST_MAIN(HelpFileTest)
#include "HelpFileTest.moc"
