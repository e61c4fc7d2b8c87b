#pragma once

#include "SweepOptions.h"

#include <string>

namespace CLI {
class App;
}

// A map of the parameter plane: for every grid point of both separations,
// the contact parastichy pair of its pattern's outermost annulus.
struct PhaseMapOptions
{
    SweptGridOptions grid;
    bool arithmetic = false;
    int annuli = 5;
    int width = 627;
    int height = 479;
    std::string output; // .png or .csv
    int jobs = 0; // 0: one per processor
};

void AddPhaseMapOptions(CLI::App& command, PhaseMapOptions& options);

// Sweeps the grid and writes the picture or table; returns the process exit
// status. On failure it prints one line on stderr and leaves no file behind.
int RunPhaseMap(const PhaseMapOptions& options, int argc, char** argv);
