#pragma once

#include "growth/DiskStacking.h"
#include "growth/InhibitionModel.h"

#include <string>

// A grown run and its analysis as `whorlan-cli grow` prints them as JSON,
// the newline at the end included.
std::string GrownRunJson(const InhibitionRun& run);
std::string GrownRunJson(const DiskRun& run);
