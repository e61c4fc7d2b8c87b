#pragma once

#include "model/Locus.h"

constexpr int POLAR_INDEX_CAPACITY = 1500;
constexpr int POLAR_SECTORS = 64; // a power of two

// What placing a locus tells of its direction from the pattern centre: the
// sector its angle lies in, and how far (radians) the angle lies from that
// sector's edges after every rounding of its reduction to one turn. A
// negative `edge` tells nothing.
struct SectorHint
{
    int sector = 0;
    double edge = -1.0;
};

// An index of a placed pattern's centres by direction and distance from an
// origin (the pattern's centre), for the circle sizing's question "which
// earlier circle leaves the smallest gap to this centre?".
//
// Centres are sorted into equal angular sectors. From a point at distance rho
// from the origin, every point of a sector whose directions differ from the
// point's by at least delta lies at least rho * sin(delta) away (rho beyond a
// right angle); and every centre lies at least |rho - rho_j| away. Less the
// largest radius involved, these bound every gap from below, so sectors and
// runs of centres that cannot beat the best gap found so far are skipped. A
// sector keeps its centres newest first with running maxima of distance and
// radius, so a scan can stop as soon as nothing older can come close.
//
// The bounds only decide what is looked at: each gap is computed with exactly
// the full scan's expression and ties go to the higher index, so the answer
// is the same to the bit, whatever the origin. Fixed arrays only: nothing is
// allocated.
class CPolarIndex
{
public:
    // Prepares the index for the first `count` centres around (originX,
    // originY); false when it cannot be used (a position that is not
    // finite), in which case the caller scans every earlier locus instead.
    //
    // `hints`, when given, come from the placement that has just put each
    // locus at its `distance` from this very origin along its angle (x =
    // distance * cos + originX, and y alike). A hint is taken only when the
    // rounding of that placement cannot have moved the centre out of the
    // hinted sector; otherwise the sector is measured from the position.
    bool Reset(const Locus* loci, int count, double originX, double originY, const SectorHint* hints = nullptr);

    // The sector of the direction (dx, dy) from the origin, measured.
    static int SectorOf(double dx, double dy);

    // The hint for a locus placed at `angle` radians (accumulated, of any
    // size) from the origin.
    static SectorHint HintForAngle(double angle);

    // Whether a locus placed as described at Reset, at `distance` from the
    // origin with its centre stored at (x, y), lies in the hinted sector
    // whatever the rounding of its placement.
    static bool HintHolds(const SectorHint& hint, double distance, double x, double y);

    // Locus `index`, the next in order, now has its final radius.
    void Insert(const Locus* loci, int index);

    // The smallest gap from the centre of locus `m` to the edge of a circle
    // inserted so far, ties to the higher index. `best` starts at the value a
    // gap must be below to count; `bestIndex` is left alone when none is.
    void FindNearestGap(const Locus* loci, int m, double& best, int& bestIndex) const;

private:
    double m_adRho[POLAR_INDEX_CAPACITY]; // distance of each centre from the origin
    int m_anSector[POLAR_INDEX_CAPACITY]; // its sector
    int m_anOlder[POLAR_INDEX_CAPACITY]; // next older centre of the same sector, -1 at the end
    double m_adMaxRho[POLAR_INDEX_CAPACITY]; // largest distance among it and the older ones of its sector
    double m_adMaxRadius[POLAR_INDEX_CAPACITY]; // largest radius among them
    int m_anNewest[POLAR_SECTORS]; // newest centre of each sector, -1 when empty
    double m_dMaxRadius = 0.0; // largest radius inserted
    double m_dMaxAbsRadius = 0.0; // largest magnitude of a radius inserted
};
