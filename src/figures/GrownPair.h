#pragma once

#include "analysis/ParastichyPair.h"
#include "growth/DiskStacking.h"
#include "growth/InhibitionModel.h"

// The pair whose parastichies the picture of a grown run draws: that of
// the part of the run the picture shows. Of the primordia it shows the
// newest, the innermost annulus'; of the cylinder the top, the outer pair.
ParastichyPair DrawnPair(const InhibitionRun& run);
ParastichyPair DrawnPair(const DiskRun& run);
