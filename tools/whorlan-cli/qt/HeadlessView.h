#pragma once

#include <memory>

class CWhorlanModel;
class QGuiApplication;

// A GUI application for fonts and painting, on the offscreen platform unless
// another is asked for, with Qt's own notices silenced (a failure is
// reported by the command in one line).
std::unique_ptr<QGuiApplication> StartHeadlessGui(int& argc, char** argv);

// Computes the pattern again after its working area changed (the printed
// square replacing the view), for the separations of the options. A still
// view holds them in the model's sweep members with the override cleared,
// so that painting samples the density as on screen; a plain ComputeLoci
// would take the separations from the slider positions instead.
void RecomputeStillView(CWhorlanModel& model);
