#pragma once

#include <string>

namespace CLI {
class App;
}

// A map of the parameter plane: for every grid point of both separations,
// the contact parastichy pair of its pattern's outermost annulus.
struct PhaseMapOptions
{
    double angleLow = 0.0;
    double angleHigh = 1.0;
    double radiusLow = 0.1;
    double radiusHigh = 1.0;
    bool arithmetic = false;
    int angleIncrements = 10;
    int radiusIncrements = 10;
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
