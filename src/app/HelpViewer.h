#pragma once

#include <QWidget>

#include <memory>

class CChmFile;
class CHelpBrowser;
class QAction;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

// The help window: the table of contents of a CHM file on the left, its
// pages on the right, with back, forward and home buttons above them.
//
// There is at most one help window at a time. It is not modal: the program
// goes on working beside it. It belongs to the window that opened it, so it
// closes with the program and never keeps it running on its own.
class CHelpViewer : public QWidget
{
    Q_OBJECT

public:
    // Shows the CHM file at `path` at its default topic. When the help
    // window is open already it is raised, and shows `path` from its default
    // topic when that is another file than the one it shows. A missing file,
    // a folder, or a file that is not a readable CHM opens nothing, leaves an
    // open help window as it was, and returns false.
    static bool Open(const QString& path, QWidget* parent = nullptr);

    // The open help window, or null.
    static CHelpViewer* Instance();

    ~CHelpViewer() override;

    // The file shown and the page within it.
    QString FilePath() const;
    QString CurrentPage() const;

    CHelpBrowser* Browser() const { return m_pBrowser; }
    QTreeWidget* Contents() const { return m_pContents; }
    QAction* BackAction() const { return m_pBack; }
    QAction* ForwardAction() const { return m_pForward; }
    QAction* HomeAction() const { return m_pHome; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit CHelpViewer(QWidget* parent);

    // Takes over `file` and shows its default topic.
    void ShowFile(std::unique_ptr<CChmFile> file, const QString& startPage);
    void FillContents();
    void OnSourceChanged(const QUrl& url);
    void OnContentsItemActivated(QTreeWidgetItem* item);
    void GoHome();

    std::unique_ptr<CChmFile> m_pFile;
    QString m_homePage;
    CHelpBrowser* m_pBrowser;
    QTreeWidget* m_pContents;
    QAction* m_pBack;
    QAction* m_pForward;
    QAction* m_pHome;
};
