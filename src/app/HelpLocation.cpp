/*
 * Builds the two paths where the help file may lie and picks the first that can be read.
 */
#include "app/HelpLocation.h"

#include <QDir>
#include <QFileInfo>

#ifndef WHORLAN_INSTALLED_HELP_DIR
#error "the build defines WHORLAN_INSTALLED_HELP_DIR, the help folder relative to the installed program"
#endif

namespace {

const QString HELP_FILE_NAME = QStringLiteral("WhorlanHtmlHelp.chm");

bool IsReadableFile(const QString& path)
{
    // isFile turns down a folder that bears the file's name.
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

} // namespace

QString CurrentDirectoryHelpPath(const QString& currentDirectory)
{
    return QDir(currentDirectory).filePath(QStringLiteral("Help/") + HELP_FILE_NAME);
}

QString InstalledHelpPath(const QString& programDirectory)
{
    // cleanPath folds the steps up out of the program's folder: /usr/bin/../share becomes
    // /usr/share.
    return QDir::cleanPath(
        QDir(programDirectory).filePath(QStringLiteral(WHORLAN_INSTALLED_HELP_DIR "/") + HELP_FILE_NAME));
}

QString FindHelpFile(const QString& currentDirectory, const QString& programDirectory)
{
    // The order decides: the copy under the working directory wins.
    for (const QString& path : {CurrentDirectoryHelpPath(currentDirectory), InstalledHelpPath(programDirectory)})
        if (IsReadableFile(path))
            return path;
    return {};
}
