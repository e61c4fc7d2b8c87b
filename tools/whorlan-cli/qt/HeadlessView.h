#pragma once

#include <memory>

class QGuiApplication;

// A GUI application for fonts and painting, on the offscreen platform unless
// another is asked for, with Qt's own notices silenced (a failure is
// reported by the command in one line).
std::unique_ptr<QGuiApplication> StartHeadlessGui(int& argc, char** argv);
