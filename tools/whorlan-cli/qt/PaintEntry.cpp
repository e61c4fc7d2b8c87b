// The painting module's table of commands (see PaintCommands.h).

#include "AnalyzeCommand.h"
#include "BifurcationCommand.h"
#include "CommandStatus.h"
#include "DetectCommand.h"
#include "GrowCommand.h"
#include "PaintCommands.h"
#include "PhaseMapCommand.h"
#include "PrintCommand.h"
#include "RenderCommand.h"

#include <WhorlanVersion.h>

namespace {

int Render(const PatternOptions& pattern, const RenderOptions& render, int argc, char** argv)
{
    return RunGuarded(render.output, [&] { return RunRender(pattern, render, argc, argv); });
}

int Print(const PatternOptions& pattern, const RenderOptions& render, const PrintOptions& print, int argc, char** argv)
{
    return RunGuarded(render.output, [&] { return RunPrint(pattern, render, print, argc, argv); });
}

int PhaseMap(const PhaseMapOptions& options, int argc, char** argv)
{
    return RunGuarded(options.output, [&] { return RunPhaseMap(options, argc, argv); });
}

int Analyze(const PatternOptions& pattern, const AnalyzeOptions& analyze, int argc, char** argv)
{
    return RunGuarded(analyze.picture, [&] { return RunAnalyzeWithPicture(pattern, analyze, argc, argv); });
}

int Grow(const GrowOptions& options, int argc, char** argv)
{
    return RunGuarded(options.output, [&] { return RunGrowPicture(options, argc, argv); });
}

int Bifurcation(const BifurcationOptions& options, int argc, char** argv)
{
    return RunGuarded(options.output, [&] { return RunBifurcationPicture(options, argc, argv); });
}

int Detect(const DetectOptions& options, int argc, char** argv)
{
    return RunGuarded(options.picture, [&] { return RunDetectWithPicture(options, argc, argv); });
}

const PaintCommands COMMANDS{WHORLAN_VERSION, IsKnownPageSize, Render, Print, PhaseMap, Analyze, Grow,
                             Bifurcation,     Detect};

} // namespace

extern "C" __attribute__((visibility("default"))) const PaintCommands* WhorlanPaintCommands()
{
    return &COMMANDS;
}
