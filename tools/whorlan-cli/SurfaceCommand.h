#pragma once

#include "SweepOptions.h"

#include <string>

namespace CLI {
class App;
}

// The surface-plot export without a window: the grid, the Z quantity and the
// file format the program's dialog and control panel would set, starting
// from the state the program has when the user first runs the export.
struct SurfaceOptions
{
    SweptGridOptions grid;
    bool arithmetic = false;
    std::string quantity = "max-density";
    std::string format = "binary";
    int samples = 200;
    int width = 627;
    int height = 479;
    std::string output; // empty: whorlplot.dat or whorlplot.txt in the working directory
    int jobs = 0; // 0: one per processor
};

void AddSurfaceOptions(CLI::App& command, SurfaceOptions& options);

// Sweeps and writes the file; returns the process exit status. On failure it
// prints one line on stderr and leaves no incomplete file behind.
int RunSurface(const SurfaceOptions& options);
