#pragma once

#include "analysis/PhaseMap.h"

#include <QImage>
#include <QPointF>

#include <vector>

// The picture of a phase map: one cell per grid point, coloured by its
// pair, divergence across and radius separation up, with a key of the
// pairs. For geometric sweeps the branches of the Van Iterson diagram (where
// the two parastichies of a pair are equally long and the shortest of their
// lattice) are drawn over it in black. A null image when it cannot be
// allocated.
QImage PaintPhaseMap(const std::vector<double>& angles, const std::vector<double>& radii,
                     const std::vector<PhasePoint>& points, bool arithmetic, double twoPi);

// Where divergence `angle` and radius separation `radius` fall in that
// picture of a grid of `angles` x `radii` (at least two of each): the
// centres of the cells at the grid's points, in between in proportion.
QPointF PhaseMapPosition(const std::vector<double>& angles, const std::vector<double>& radii, double angle,
                         double radius);
