#pragma once

#include "PatternSettings.h"

#include "render/StillView.h"
#include "render/qt/PatternPicture.h"

#include <QByteArray>
#include <QString>

// Starts the GUI application that fonts need, on the offscreen platform
// unless another is asked for, once per process; an application made by
// someone else is used as it is. False when only a non-GUI application
// exists.
bool EnsureGuiApplication();

// Paints the view of `settings` as it stands on screen into `path`, written to
// a temporary file and renamed over the target. Returns an empty string on
// success, else the reason.
QString WritePatternImage(const StillPatternSettings& settings, const StillViewDrawing& options, PictureFormat format,
                          const QString& path);

// The same painting as PNG bytes; empty when the image cannot be made.
QByteArray PatternPng(const StillPatternSettings& settings, const StillViewDrawing& options);
