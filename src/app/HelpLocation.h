#pragma once

#include <QString>

// Where the Help command finds the help file.
//
// First under the working directory of the moment, as Help/WhorlanHtmlHelp.chm
// (a copy there, such as the one in the repository's folder, wins); then the
// copy installed with the program, found from the program's own folder, so
// that Help works from the desktop's menu and from any folder, under any
// installation prefix.

// The help file under the working directory `currentDirectory`.
QString CurrentDirectoryHelpPath(const QString& currentDirectory);

// The help file installed with the program whose executable lies in
// `programDirectory` (for an installed program, <prefix>/bin).
QString InstalledHelpPath(const QString& programDirectory);

// The first of the two that is a readable file, or an empty string when
// neither is.
QString FindHelpFile(const QString& currentDirectory, const QString& programDirectory);
