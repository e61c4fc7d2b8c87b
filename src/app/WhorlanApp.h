#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class CMainFrame;
class CWhorlanDoc;
class QSettings;

// The application: start-up, the one document and its frame, the recent-file
// list and the application's own commands. main() creates exactly one, after
// the QApplication, and runs InitInstance, the event loop and ExitInstance.
class CWhorlanApp : public QObject
{
    Q_OBJECT

public:
    // The settings live under this organisation and the application name.
    static constexpr const char* REGISTRY_KEY = "Local AppWizard-Generated Applications";
    static constexpr const char* APP_NAME = "Whorlan";
    // Entries kept in the recent-file list (which no menu shows).
    static constexpr int MAX_RECENT_FILES = 3;

    CWhorlanApp();
    ~CWhorlanApp() override;

    // Starts the program from its command line (`arguments` as
    // QCoreApplication::arguments() gives them, the program first): reads the
    // settings, creates the document, the frame and the view, opens a file
    // named on the command line, shows the window and sets its title.
    // Returns false when the program cannot start; `error` then says why in
    // a sentence for the user (the caller shows it).
    bool InitInstance(const QStringList& arguments, QString* error);

    // Writes the settings back; returns the status the program ends with.
    int ExitInstance();

    // The file named on the command line, or an empty string for a new,
    // empty document. Only the first name counts.
    static QString ParseCommandLine(const QStringList& arguments);

    // Creates the document, frame and view for `fileName` (empty: a new
    // document) and runs the view's initial update.
    bool ProcessShellCommand(const QString& fileName, QString* error);

    // Opens `path` into the one document (opening and closing the file
    // without reading it) and puts it at the top of the recent-file list.
    bool OpenDocumentFile(const QString& path, QString* error);

    // The recent-file list and the print preview's page count.
    void LoadStdProfileSettings(int maxRecentFiles);
    void SaveStdProfileSettings() const;
    void AddToRecentFileList(const QString& path);
    const QStringList& RecentFileList() const { return m_recentFiles; }

    // "About whorlan" of the Help menu: the About box, modal.
    void OnAppAbout();

    CMainFrame* GetMainWnd() const { return m_pMainWnd.get(); }
    CWhorlanDoc* GetDocument() const { return m_pDocument.get(); }

    // Pages shown side by side in print preview; 0 when never set.
    int m_nNumPreviewPages = 0;

private:
    void OnCommand(int id);
    std::unique_ptr<QSettings> OpenProfile() const;

    std::unique_ptr<CWhorlanDoc> m_pDocument;
    std::unique_ptr<CMainFrame> m_pMainWnd;
    QStringList m_recentFiles;
    int m_nMaxRecentFiles = MAX_RECENT_FILES;
};
