#pragma once

#include <string>

struct AnalyzeOptions;
struct BifurcationOptions;
struct DetectOptions;
struct GrowOptions;
struct PatternOptions;
struct PhaseMapOptions;
struct PrintOptions;
struct RenderOptions;

// The commands that paint (render, print, phase-map, and analyze, detect,
// grow and bifurcation when they write a picture) live in a module of their own,
// whorlan-cli-paint.so, the only part of whorlan-cli that links
// Qt. The other commands start without loading it; a painting command loads
// it after its options are read. Each entry runs its command as main runs
// the others: the interrupt guard, the output file named in failures, every
// exception turned into one line; it returns the process exit status.
struct PaintCommands
{
    const char* version; // the program version the module was built for
    bool (*isKnownPageSize)(const std::string& name);
    int (*render)(const PatternOptions& pattern, const RenderOptions& render, int argc, char** argv);
    int (*print)(const PatternOptions& pattern, const RenderOptions& render, const PrintOptions& print, int argc,
                 char** argv);
    int (*phaseMap)(const PhaseMapOptions& options, int argc, char** argv);
    int (*analyze)(const PatternOptions& pattern, const AnalyzeOptions& analyze, int argc, char** argv);
    int (*grow)(const GrowOptions& options, int argc, char** argv);
    int (*bifurcation)(const BifurcationOptions& options, int argc, char** argv);
    int (*detect)(const DetectOptions& options, int argc, char** argv);
};

// The module's one exported symbol, a function returning its table.
#define WHORLAN_PAINT_COMMANDS_SYMBOL "WhorlanPaintCommands"
extern "C" const PaintCommands* WhorlanPaintCommands();

// The module's table, loaded on the first call; nullptr when it cannot be
// loaded, with the reason in LoadedPaintCommandsProblem().
const PaintCommands* LoadedPaintCommands();
const std::string& LoadedPaintCommandsProblem();

// Where the module is looked for: beside the executable (the build tree),
// then in the package's private library folder relative to it (the
// installed layout).
std::string PaintModulePath(const std::string& executableFolder, bool installed);
