#pragma once

// Whole-process runs of `whorlan-cli loci` for a 1500-locus pattern against
// the hello-world beside it, started in turn with their output thrown away:
// the median over `pairs` pairs of the ratio of their wall times, or 0 when
// either cannot be run.
double CliStartRatio(int pairs);
