#pragma once

// Whole-process runs of `whorlan-cli loci` for a 1500-locus pattern against
// the hello-world beside it, started in turn with their output thrown away:
// the medians over `pairs` pairs of the ratios of their wall times and of
// their processor times (user + system, steadier on a loaded machine), or 0
// when either cannot be run.
struct CliStartRatios
{
    double wall = 0.0;
    double cpu = 0.0;
};
CliStartRatios CliStartRatio(int pairs);
