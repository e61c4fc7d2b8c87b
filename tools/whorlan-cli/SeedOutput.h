#pragma once

#include "photo/SeedFinder.h"

#include <string>

// The seeds `detect` found, as CSV: the header x,y,size,score,inferred and
// one line a seed, numbers in their shortest exact form, inferred 0 or 1.
std::string SeedCsv(const SeedFinding& finding);

// The same as one JSON object: the photograph's size, the head (centre,
// radius, spacing, spacing profile, polarity), why the seeds may not be
// right (null when there is no doubt) and the seeds.
std::string SeedJson(const SeedFinding& finding, int width, int height);
