#pragma once

#include <QTextBrowser>
#include <QUrl>

class CChmFile;

// The page pane of the help window: a text browser whose pages, images and
// style sheets come out of a CHM file instead of the file system.
//
// Pages are addressed as "chm:" URLs whose path is the path inside the file
// ("chm:/pattern.html"), so that relative links and image names resolve
// against the page that holds them. Links to any other scheme (a web page,
// mail) are handed to the desktop and do not change the page.
class CHelpBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit CHelpBrowser(QWidget* parent = nullptr);

    // The file the pages come from; not owned, and must outlive its use
    // here. Null shows nothing.
    void SetFile(const CChmFile* file);

    // The URL of `internalPath` ("/index.html", may carry "#fragment").
    static QUrl UrlOf(const QString& internalPath);

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    const CChmFile* m_pFile = nullptr;
};
