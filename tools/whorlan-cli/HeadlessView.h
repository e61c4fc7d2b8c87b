#pragma once

#include "PatternOptions.h"
#include "RenderCommand.h"

#include <memory>

class CFractionControl;
class CWhorlanModel;
class QGuiApplication;

// A GUI application for fonts and painting, on the offscreen platform unless
// another is asked for, with Qt's own notices silenced (a failure is
// reported by the command in one line).
std::unique_ptr<QGuiApplication> StartHeadlessGui(int& argc, char** argv);

// The view as it stands on screen for these options: the display switches,
// the pattern computed for the separations, and the fraction selector laid
// out and placed as the size handler builds it.
std::unique_ptr<CWhorlanModel> BuildStillView(const PatternOptions& pattern, const RenderOptions& render,
                                              CFractionControl& control);
