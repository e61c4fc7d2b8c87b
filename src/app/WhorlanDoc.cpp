#include "app/WhorlanDoc.h"

#include <QFile>
#include <QFileInfo>

bool CWhorlanDoc::OnNewDocument()
{
    m_strPathName.clear();
    return true;
}

bool CWhorlanDoc::OnOpenDocument(const QString& path, QString* error)
{
    // Unbuffered, so that opening cannot pull any of the file's contents in
    // ahead of a read that never comes.
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (error) {
            // The system's reason as a sentence of its own under the name.
            QString reason = path.isEmpty() ? QStringLiteral("No file name was given") : file.errorString();
            if (!reason.isEmpty())
                reason[0] = reason[0].toUpper();
            if (!reason.endsWith(u'.'))
                reason += u'.';
            *error = QStringLiteral("Cannot open the file \"%1\".\n%2").arg(path, reason);
        }
        return false;
    }
    file.close();
    m_strPathName = QFileInfo(path).absoluteFilePath();
    return true;
}

QString CWhorlanDoc::GetTitle() const
{
    return m_strPathName.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_strPathName).fileName();
}
