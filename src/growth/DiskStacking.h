#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Disk stacking on a cylinder of circumference 1 (x periodic in [0, 1),
// height z upwards): disk 0 of the start radius sits at (0, 0); every later
// disk k, of radius max(end, start - slope z_{k-1}) u_k with u_k uniform in
// [1 - noise, 1 + noise), goes at the lowest point of the upper envelope of
// the circles of radius r_i + r_k about the earlier disks and their
// periodic images, ties to the smaller x.
struct DiskSettings
{
    int count = 2;
    double startRadius = 0.5;
    double endRadius = 0.01;
    double slope = 0.03;
    double noise = 0.0;
    std::uint64_t seed = 0;
};

// The front after a disk: the chain of disks seen from above, around the
// cylinder in +x. Each link to the next front disk goes up, or down (an
// equally high one counts as down).
struct FrontCount
{
    int up = 0;
    int down = 0;
    int Smaller() const { return up < down ? up : down; }
    int Larger() const { return up < down ? down : up; }
    // +1 when the up links are the fewer, -1 when the down links are, 0
    // when as many go up as down. The m spirals run along the links of the
    // larger count, so at +1 they go to larger x followed down the stem:
    // counterclockwise seen from above, outwards (see HandednessName).
    int Handedness() const { return up < down ? 1 : up > down ? -1 : 0; }
    bool operator==(const FrontCount&) const = default;
};

struct StackedDisk
{
    int index = 0;
    double x = 0.0; // turns, in [0, 1)
    double z = 0.0;
    double radius = 0.0;
    FrontCount front; // after this disk was placed
    // The earlier disks it touches: two, or one from both sides, in which
    // case both are the same. Under an overhang (a disk whose circle ends
    // above the slope of another, which noisy radii can make) the lowest
    // point of the envelope lies on that slope at the overhang's edge, and
    // the disk touches that one only: the second is -1.
    int touching[2] = {-1, -1};
};

// Where the front's pair changes: the disk after which it is `to`.
struct FrontTransition
{
    int index = 0;
    double z = 0.0;
    FrontCount from;
    FrontCount to;
};

struct DiskRun
{
    DiskSettings settings;
    std::vector<StackedDisk> disks;
    std::vector<FrontTransition> transitions;
    // The front after the last disk, by disk index in chain order.
    std::vector<int> front;
};

// Stacks the disks. `stop`, when given, is asked between disks and ends the
// run early when it says so.
DiskRun StackDisks(const DiskSettings& settings, const std::function<bool()>& stop = {});

// The radius disk k >= 1 is given before noise, above the disk before at
// height `previousZ`.
double DiskRadiusAbove(const DiskSettings& settings, double previousZ);
