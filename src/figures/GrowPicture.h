#pragma once

#include "analysis/ParastichyPair.h"
#include "growth/Bifurcation.h"
#include "growth/DiskStacking.h"
#include "growth/InhibitionModel.h"

#include <QPainter>

#include <vector>

// The pictures of grown patterns, painted on a white ground of width x
// height pixels. Parastichies are drawn as `render --parastichies` draws
// them: from every point i a thin line to i - m in orange and to i - n in
// sky blue, with a key; none without a pair.

// The primordia in the plane, the newest at the rim of the apex (a grey
// circle), older ones outwards as far as the picture holds them.
void PaintInhibitionPicture(QPainter& painter, int width, int height, const InhibitionRun& run, ParastichyPair pair);

// The cylinder unrolled, its top part: the disks, the front's links in
// orange (up) and sky blue (down), and the parastichies.
void PaintDiskPicture(QPainter& painter, int width, int height, const DiskRun& run, ParastichyPair pair);

// Divergence against G, a point a run coloured by its outer pair (a ring
// rather than a dot where the run has not settled), with the branches of
// the Van Iterson diagram of the lattice of rise G / 2 pi.
constexpr int BIFURCATION_WIDTH = 900;
constexpr int BIFURCATION_HEIGHT = 560;
void PaintBifurcation(QPainter& painter, const std::vector<BifurcationPoint>& points, double gLow, double gHigh);
// Where G `g` and `degrees` of divergence fall in that picture of `points`.
QPointF BifurcationPosition(const std::vector<BifurcationPoint>& points, double gLow, double gHigh, double g,
                            double degrees);
