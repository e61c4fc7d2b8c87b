#pragma once

#include "growth/DiskStacking.h"
#include "growth/InhibitionModel.h"

#include <vector>

// A run as it stood when its first `count` primordia or disks were born
// (1 <= count <= the run's size), for the window that reveals a whole run
// one birth at a time. The births themselves are the whole run's: with a G
// ramp the G of every period depends on the count, so a shorter run would
// not be this run's beginning.

// The first `count` primordia, their distances those of the moment the
// newest was born (the newest on the rim), and the last tenth's divergence
// of those primordia. The whole run when `count` is its size.
InhibitionRun RevealedInhibition(const InhibitionRun& run, int count);

// The first `count` disks and the transitions among them, with `front`, the
// chain after the newest of them, as the run's front.
DiskRun RevealedDisks(const DiskRun& run, int count, const std::vector<int>& front);

// The chain of the front after disk `newest`, from `before`, the chain after
// the disk below it (empty for disk 0): a disk once hidden stays hidden, so
// only those of the earlier chain and the newest can be seen.
std::vector<int> FrontAfter(const std::vector<StackedDisk>& disks, int newest, const std::vector<int>& before);
