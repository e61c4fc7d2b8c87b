#pragma once

#include "app/GrowArguments.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the program's command line asks for at start-up, besides --help
// and --version (InformationOptions.h), which never open a window:
//
//   whorlan [FILE]                      the explorer, with FILE as its document
//   whorlan --measure FILE              also a Measure window for FILE
//   whorlan --measure                   the explorer alone (the desktop
//                                       entry's "--measure %f" without a file)
//   whorlan --grow MODEL [OPTION]...    also the Grow window (GrowArguments.h)
//
// Names after the first are ignored, as they always were, except those
// that belong to --measure and --grow.
struct StartArguments
{
    QString documentFile; // empty for a new document
    QString measureFile;
    std::optional<GrowRequest> grow;
    // Why --measure or --grow was not understood (one line); the explorer
    // opens all the same and says so.
    QString problem;
};

// `arguments` as QCoreApplication::arguments() gives them, the program's
// name first.
StartArguments ReadStartArguments(const QStringList& arguments);
