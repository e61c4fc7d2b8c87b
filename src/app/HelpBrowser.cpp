/*
 * Shows the pages of a CHM file in a Qt text browser. UrlOf makes the chm: addresses, doSetSource
 * sorts help links from outside ones, and loadResource fetches a page, and whatever the page
 * refers to, from the file given to SetFile.
 */
#include "app/HelpBrowser.h"

#include "app/ChmFile.h"

#include <QDesktopServices>

namespace {

const QString SCHEME = QStringLiteral("chm");

bool IsHelpUrl(const QUrl& url)
{
    return url.isRelative() || url.scheme() == SCHEME;
}

} // namespace

CHelpBrowser::CHelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

void CHelpBrowser::SetFile(const CChmFile* file)
{
    m_pFile = file;
}

QUrl CHelpBrowser::UrlOf(const QString& internalPath)
{
    QUrl url;
    url.setScheme(SCHEME);
    const qsizetype hash = internalPath.indexOf(QLatin1Char('#'), 1);
    url.setPath(hash < 0 ? internalPath : internalPath.left(hash));
    if (hash >= 0)
        url.setFragment(internalPath.mid(hash + 1));
    return url;
}

QVariant CHelpBrowser::loadResource(int type, const QUrl& name)
{
    // Images and style sheets may come with names relative to their page.
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (!m_pFile || url.scheme() != SCHEME)
        return {};
    QString path = url.path();
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));

    const std::optional<QByteArray> data = m_pFile->Read(path);
    if (!data) {
        // Only a missing page gets a text to show; a missing image or style sheet yields an
        // invalid value.
        if (type == QTextDocument::HtmlResource)
            return QStringLiteral(
                       "<html><head><title>Page not found</title></head><body>"
                       "<p>This help file has no page %1.</p></body></html>")
                .arg(path.toHtmlEscaped());
        return {};
    }
    if (type == QTextDocument::StyleSheetResource)
        return QString::fromUtf8(*data);
    // A page as bytes lets the browser honour the charset the page declares.
    return *data;
}

void CHelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    if (!IsHelpUrl(name)) {
        // Returning before the base class is reached keeps the page shown and its history as they
        // are.
        QDesktopServices::openUrl(name);
        return;
    }
    QTextBrowser::doSetSource(name, type);
}
