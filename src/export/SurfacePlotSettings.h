#pragma once

#include "model/InputLimits.h"

#include <filesystem>

// The choices of the surface-plot dialog, as stored in the model's
// m_nPlotQuantity and m_nPlotFileType (radio indexes). The range its
// increment fields accept is MIN_PLOT_INCREMENTS..MAX_PLOT_INCREMENTS.

constexpr int PLOT_MAX_DENSITY = 0; // Z = maximum density (double)
constexpr int PLOT_MAX_DENSITY_RADIUS = 1; // Z = distance of the maximum density (double)
constexpr int PLOT_SEQUENCE_INTERVAL = 2; // Z = sequence interval (32-bit integer)

constexpr int PLOT_FILE_BINARY = 0; // "OpenGL binary"; every other index means Gnuplot text
constexpr int PLOT_FILE_GNUPLOT = 1; // "Gnuplot text"

// "whorlplot.dat" for the binary file, "whorlplot.txt" for Gnuplot text: a
// bare name, so opening it uses the current working directory.
std::filesystem::path SurfacePlotFileName(int plotFileType);
