#include "app/WhorlanApp.h"

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/StartArguments.h"
#include "app/ToolWindows.h"
#include "app/WhorlanDoc.h"
#include "ui/ScreenFit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString RECENT_FILE_SECTION = QStringLiteral("Recent File List");
const QString RECENT_FILE_ENTRY = QStringLiteral("File%1");
const QString PREVIEW_PAGES_KEY = QStringLiteral("Settings/PreviewPages");

} // namespace

CWhorlanApp::CWhorlanApp() = default;

CWhorlanApp::~CWhorlanApp() = default;

bool CWhorlanApp::InitInstance(const QStringList& arguments, QString* error)
{
    // Where the settings live. No display name is set: Qt would append it
    // to every window title, and the title must read " Whorlan" exactly.
    QCoreApplication::setOrganizationName(QString::fromLatin1(REGISTRY_KEY));
    QCoreApplication::setApplicationName(QString::fromLatin1(APP_NAME));

    LoadStdProfileSettings(MAX_RECENT_FILES);

    const StartArguments start = ReadStartArguments(arguments);
    if (!ProcessShellCommand(start.documentFile, error))
        return false;

    // On a screen smaller than the form the frame is cut to the screen (the
    // view lays itself out for what it gets) rather than hang off it.
    FitWindowToScreen(*m_pMainWnd, m_pMainWnd->size());
    m_pMainWnd->show();
    m_pMainWnd->repaint();

    // The view's banner and the document title have been shown on the way;
    // this is the title the window keeps.
    m_pMainWnd->setWindowTitle(QStringLiteral(" Whorlan"));

    // What the command line asked for beside the explorer opens over it; a
    // request it could not read is said, and the explorer stays.
    CToolWindows& tools = m_pMainWnd->GetToolWindows();
    if (!start.problem.isEmpty() && tools.m_message)
        tools.m_message(start.problem);
    if (!start.measureFile.isEmpty())
        tools.OpenMeasureWindow(start.measureFile);
    if (start.grow)
        tools.OpenGrowWindow(*start.grow);
    return true;
}

int CWhorlanApp::ExitInstance()
{
    SaveStdProfileSettings();
    return 0;
}

QString CWhorlanApp::ParseCommandLine(const QStringList& arguments)
{
    // Further names are ignored, as the platform's own parsing does.
    return ReadStartArguments(arguments).documentFile;
}

bool CWhorlanApp::ProcessShellCommand(const QString& fileName, QString* error)
{
    // The document first: a file that cannot be opened ends the start-up
    // before any window appears.
    auto document = std::make_unique<CWhorlanDoc>();
    const bool opened = fileName.isEmpty() ? document->OnNewDocument() : document->OnOpenDocument(fileName, error);
    if (!opened)
        return false;

    m_pDocument = std::move(document);
    m_pMainWnd = std::make_unique<CMainFrame>();
    connect(m_pMainWnd.get(), &CMainFrame::applicationCommand, this, &CWhorlanApp::OnCommand);
    m_pMainWnd->InitialUpdateFrame();
    m_pMainWnd->OnUpdateFrameTitle(m_pDocument->GetTitle());
    if (!fileName.isEmpty())
        AddToRecentFileList(m_pDocument->GetPathName());
    return true;
}

bool CWhorlanApp::OpenDocumentFile(const QString& path, QString* error)
{
    if (!m_pMainWnd)
        return ProcessShellCommand(path, error);
    if (!m_pDocument->OnOpenDocument(path, error))
        return false;
    m_pMainWnd->OnUpdateFrameTitle(m_pDocument->GetTitle());
    AddToRecentFileList(m_pDocument->GetPathName());
    return true;
}

std::unique_ptr<QSettings> CWhorlanApp::OpenProfile() const
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(REGISTRY_KEY),
                                       QString::fromLatin1(APP_NAME));
}

void CWhorlanApp::LoadStdProfileSettings(int maxRecentFiles)
{
    m_nMaxRecentFiles = maxRecentFiles;
    const auto profile = OpenProfile();
    m_recentFiles.clear();
    for (int i = 1; i <= m_nMaxRecentFiles; ++i) {
        const QString name = profile->value(RECENT_FILE_SECTION + u'/' + RECENT_FILE_ENTRY.arg(i)).toString();
        if (!name.isEmpty())
            m_recentFiles.append(name);
    }
    m_nNumPreviewPages = profile->value(PREVIEW_PAGES_KEY, 0).toInt();
}

void CWhorlanApp::SaveStdProfileSettings() const
{
    const auto profile = OpenProfile();
    // Rewritten whole, so that no entry of a longer older list survives.
    profile->remove(RECENT_FILE_SECTION);
    profile->beginGroup(RECENT_FILE_SECTION);
    for (int i = 0; i < m_recentFiles.size(); ++i)
        profile->setValue(RECENT_FILE_ENTRY.arg(i + 1), m_recentFiles.at(i));
    profile->endGroup();
    if (m_nNumPreviewPages != 0)
        profile->setValue(PREVIEW_PAGES_KEY, m_nNumPreviewPages);
    profile->sync();
}

void CWhorlanApp::AddToRecentFileList(const QString& path)
{
    const QString entry = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    m_recentFiles.removeAll(entry);
    m_recentFiles.prepend(entry);
    while (m_recentFiles.size() > m_nMaxRecentFiles)
        m_recentFiles.removeLast();
}

void CWhorlanApp::OnAppAbout()
{
    CAboutDlg dialog(m_pMainWnd.get());
    dialog.exec();
}

void CWhorlanApp::OnCommand(int id)
{
    if (id == CMainFrame::ID_APP_ABOUT)
        OnAppAbout();
}
