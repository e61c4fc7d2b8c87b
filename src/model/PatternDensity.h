#pragma once

class CPatternEngine;

// The density of space over the pattern's own extent, from the first
// locus' distance to the last's: the span the density graph shows and each
// point of a surface plot measures, with `count` samples (corrected as
// SampleDensity corrects it). A pattern without loci has no extent; it is
// sampled over the empty span at 0, which reads as no density anywhere.
void SamplePatternDensity(CPatternEngine& model, int count);

// The same span, asking only for the maximum and where it first occurs (see
// SampleMaxDensity): the density table stays as it was.
void SamplePatternMaxDensity(CPatternEngine& model, int count);
