#include "PhaseMapCommand.h"

#include "NumberOptions.h"
#include "OutputOption.h"
#include "PatternOptions.h"
#include "SweepOptions.h"

#include "analysis/PatternAnalysis.h"
#include "export/SurfacePlotSettings.h"
#include "export/SweepRules.h"
#include "model/InputLimits.h"

#include <CLI/CLI.hpp>

void AddPhaseMapOptions(CLI::App& command, PhaseMapOptions& options)
{
    AddRangeOption(command, "--angle-range", "Angle separations swept, fractions of a full circle", ANGLE_RANGE_LIMITS,
                   options.grid.angleLow, options.grid.angleHigh, true);
    AddRangeOption(command, "--radius-range", "Radius separations swept, ratios or pixels", RADIUS_RANGE_LIMITS,
                   options.grid.radiusLow, options.grid.radiusHigh, true);
    command.add_flag("--arithmetic", options.arithmetic, "Arithmetic radius progression (default geometric)");
    AddIntegerOption(command, "--angle-increments", options.grid.angleIncrements, "Number of angle values (across)",
                     MIN_PLOT_INCREMENTS, MAX_PLOT_INCREMENTS)
        ->required()
        ->default_str("");
    AddIntegerOption(command, "--radius-increments", options.grid.radiusIncrements, "Number of radius values (up)",
                     MIN_PLOT_INCREMENTS, MAX_PLOT_INCREMENTS)
        ->required()
        ->default_str("");
    AddIntegerOption(command, "--annuli", options.annuli, "Annuli of equal locus count; the outermost gives the pair",
                     MIN_ANNULI, MAX_ANNULI);
    AddSizeOption(command, options.width, options.height);
    AddOutputOption(command, options.output,
                    "Output file: .png (a picture) or .csv (one row a point); it replaces an earlier file only "
                    "when complete")
        ->required();
    AddJobsOption(command, options.jobs);
}
