#pragma once

#include "growth/Bifurcation.h"
#include "growth/DiskStacking.h"
#include "growth/InhibitionModel.h"

#include <string>
#include <vector>

// What `whorlan --grow MODEL [OPTION]...` asks the Grow window to show.
enum class GrowModel { Inhibition, Disks, Bifurcation };

struct GrowRequest
{
    GrowModel model = GrowModel::Inhibition;
    InhibitionSettings inhibition;
    DiskSettings disks;
    BifurcationSettings bifurcation;
};

// The run each page of the Grow window starts with when opened from the
// menu: a G falling from 1 to 0.05 over 200 primordia, which climbs from
// distichy to a Fibonacci spiral near 137.5 degrees; the command line's
// defaults for the disks (300 of them) and the bifurcation diagram.
GrowRequest DefaultGrowRequest(GrowModel model);

// Reads the arguments after --grow: the model ("inhibition", "disks" or
// "bifurcation"), then the options of `whorlan-cli grow inhibition`,
// `grow disks` or `bifurcation` that describe the runs, as --NAME VALUE or
// --NAME=VALUE, with the command line's limits and words. An option left
// out keeps DefaultGrowRequest's value. The options that only say where
// and how the command line writes (--output/-o, --format, --width,
// --height, --jobs) are taken and have no effect: a command copied from a
// terminal opens as it ran there. Returns one line saying what is wrong
// (as whorlan-cli says it), or an empty string when `request` is set.
std::string ReadGrowArguments(const std::vector<std::string>& arguments, GrowRequest& request);
