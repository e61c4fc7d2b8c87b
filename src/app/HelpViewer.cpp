#include "app/HelpViewer.h"

#include "app/ChmFile.h"
#include "app/HelpBrowser.h"
#include "app/HelpContents.h"
#include "ui/ScreenFit.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeySequence>
#include <QPointer>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

QPointer<CHelpViewer> s_pViewer;

constexpr int PATH_ROLE = Qt::UserRole;

QString WithoutFragment(const QString& internalPath)
{
    const qsizetype hash = internalPath.indexOf(QLatin1Char('#'), 1);
    return hash < 0 ? internalPath : internalPath.left(hash);
}

bool IsPage(const QString& path)
{
    return path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
}

QString ContentsFileOf(const CChmFile& file)
{
    if (!file.ContentsFile().isEmpty())
        return file.ContentsFile();
    for (const QString& path : file.Files())
        if (path.endsWith(QLatin1String(".hhc"), Qt::CaseInsensitive))
            return path;
    return {};
}

QList<HelpTopic> ContentsOf(const CChmFile& file)
{
    const QString contents = ContentsFileOf(file);
    if (contents.isEmpty())
        return {};
    const std::optional<QByteArray> sitemap = file.Read(contents);
    return sitemap ? ParseHelpContents(*sitemap) : QList<HelpTopic>{};
}

// The page the file opens at: its project's default topic; where the file
// names none, or names a page it lacks, the first page of its table of
// contents, a customary start page, or its first page. Empty when the file
// holds no page that can be read.
QString StartPage(const CChmFile& file)
{
    QStringList candidates;
    if (!file.DefaultTopic().isEmpty())
        candidates << file.DefaultTopic();
    for (const HelpTopic& topic : ContentsOf(file))
        if (!topic.local.isEmpty())
            candidates << CChmFile::InternalPath(topic.local);
    candidates << QStringLiteral("/index.html") << QStringLiteral("/index.htm") << QStringLiteral("/default.html")
               << QStringLiteral("/default.htm");
    for (const QString& path : file.Files())
        if (IsPage(path))
            candidates << path;

    for (const QString& candidate : candidates)
        if (file.Read(WithoutFragment(candidate)))
            return candidate;
    return {};
}

// Brings the window to the front, out of the task bar if minimised; a
// maximised window stays maximised.
void Present(QWidget* window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

bool CHelpViewer::Open(const QString& path, QWidget* parent)
{
    if (s_pViewer) {
        const QString shown = QFileInfo(s_pViewer->FilePath()).canonicalFilePath();
        if (!shown.isEmpty() && shown == QFileInfo(path).canonicalFilePath()) {
            Present(s_pViewer);
            return true;
        }
    }

    std::unique_ptr<CChmFile> file = CChmFile::Open(path);
    if (!file)
        return false;
    const QString start = StartPage(*file);
    if (start.isEmpty())
        return false;

    if (!s_pViewer)
        s_pViewer = new CHelpViewer(parent);
    CHelpViewer* viewer = s_pViewer;
    viewer->ShowFile(std::move(file), start);
    Present(viewer);
    return true;
}

CHelpViewer* CHelpViewer::Instance()
{
    return s_pViewer;
}

CHelpViewer::CHelpViewer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("helpViewer"));

    auto* toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_pBack = toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("Back"));
    m_pForward = toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("Forward"));
    m_pHome = toolBar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("Contents"));
    m_pBack->setShortcut(QKeySequence::Back);
    m_pForward->setShortcut(QKeySequence::Forward);
    m_pBack->setEnabled(false);
    m_pForward->setEnabled(false);

    m_pContents = new QTreeWidget(this);
    m_pContents->setObjectName(QStringLiteral("contents"));
    m_pContents->setHeaderHidden(true);
    m_pContents->setColumnCount(1);
    m_pContents->setRootIsDecorated(true);

    m_pBrowser = new CHelpBrowser(this);
    m_pBrowser->setObjectName(QStringLiteral("page"));

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_pContents);
    splitter->addWidget(m_pBrowser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({250, 570});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(splitter, 1);

    connect(m_pBack, &QAction::triggered, m_pBrowser, &QTextBrowser::backward);
    connect(m_pForward, &QAction::triggered, m_pBrowser, &QTextBrowser::forward);
    connect(m_pHome, &QAction::triggered, this, &CHelpViewer::GoHome);
    connect(m_pBrowser, &QTextBrowser::backwardAvailable, m_pBack, &QAction::setEnabled);
    connect(m_pBrowser, &QTextBrowser::forwardAvailable, m_pForward, &QAction::setEnabled);
    connect(m_pBrowser, &QTextBrowser::sourceChanged, this, &CHelpViewer::OnSourceChanged);
    connect(m_pContents, &QTreeWidget::itemClicked, this, &CHelpViewer::OnContentsItemActivated);
    connect(m_pContents, &QTreeWidget::itemActivated, this, &CHelpViewer::OnContentsItemActivated);

    // Roomy for the contents beside a page, but never beyond the screen.
    FitWindowToScreen(*this, QSize(820, 600));
}

CHelpViewer::~CHelpViewer()
{
    // The browser may still ask for resources while it is taken down.
    m_pBrowser->SetFile(nullptr);
}

void CHelpViewer::closeEvent(QCloseEvent* event)
{
    // The window is deleted once control returns to the event loop; a Help
    // command before that must get a new window, not this one.
    if (s_pViewer == this)
        s_pViewer = nullptr;
    QWidget::closeEvent(event);
}

QString CHelpViewer::FilePath() const
{
    return m_pFile ? m_pFile->FilePath() : QString();
}

QString CHelpViewer::CurrentPage() const
{
    return m_pBrowser->source().path();
}

void CHelpViewer::ShowFile(std::unique_ptr<CChmFile> file, const QString& startPage)
{
    m_pBrowser->SetFile(file.get());
    m_pFile = std::move(file);
    m_homePage = startPage;
    const QString title = m_pFile->Title();
    setWindowTitle(title.isEmpty() ? QFileInfo(m_pFile->FilePath()).fileName() : title);
    FillContents();
    GoHome();
    // Another file may have the same start page as the one shown before,
    // which the browser would take for the page it shows already.
    m_pBrowser->reload();
    m_pBrowser->clearHistory();
}

void CHelpViewer::FillContents()
{
    m_pContents->clear();
    // The item last added at each depth, to hang deeper entries under.
    QList<QTreeWidgetItem*> parents;
    for (const HelpTopic& topic : ContentsOf(*m_pFile)) {
        const int depth = qMin<int>(topic.depth, static_cast<int>(parents.size()));
        parents.resize(depth);
        auto* item = depth == 0 ? new QTreeWidgetItem(m_pContents) : new QTreeWidgetItem(parents.back());
        item->setText(0, topic.name);
        if (!topic.local.isEmpty())
            item->setData(0, PATH_ROLE, CChmFile::InternalPath(topic.local));
        parents.append(item);
    }
    m_pContents->expandAll();
}

void CHelpViewer::GoHome()
{
    m_pBrowser->setSource(CHelpBrowser::UrlOf(m_homePage), QTextDocument::HtmlResource);
}

void CHelpViewer::OnContentsItemActivated(QTreeWidgetItem* item)
{
    const QString path = item ? item->data(0, PATH_ROLE).toString() : QString();
    if (!path.isEmpty())
        m_pBrowser->setSource(CHelpBrowser::UrlOf(path), QTextDocument::HtmlResource);
}

void CHelpViewer::OnSourceChanged(const QUrl& url)
{
    // Keep the contents list on the entry of the page shown, if it has one.
    const QString page = url.path();
    QTreeWidgetItem* match = nullptr;
    for (QTreeWidgetItemIterator it(m_pContents); *it && !match; ++it)
        if (WithoutFragment((*it)->data(0, PATH_ROLE).toString()).compare(page, Qt::CaseInsensitive) == 0)
            match = *it;
    const QSignalBlocker blocker(m_pContents);
    if (match)
        m_pContents->setCurrentItem(match);
    else
        m_pContents->clearSelection();
}
