#pragma once

#include "analysis/Delaunay.h"

#include <string>
#include <utility>
#include <vector>

class CPatternEngine;
class QPainter;
class QPointF;
struct PatternAnalysis;
struct Photo;
struct PointsAnalysis;

// What the picture of an analysis shows: the points, the two contact
// families of each annulus as lines between neighbours, the circles the
// spirals were counted on, and the counted Voronoi cells.
struct SpiralsPicture
{
    std::vector<PlanePoint> points; // x to the right, y up
    std::vector<double> radii; // each point's circle; empty for dots only
    PlanePoint centre;
    std::vector<double> circles; // about the centre
    // Lines of the families of m and of n, as pairs of indices into `points`.
    std::vector<std::pair<int, int>> first;
    std::vector<std::pair<int, int>> second;
    std::vector<std::string> pairs; // "8 and 13" (or "no pair") for each annulus, innermost first
    bool voronoi = false;
    struct Cell
    {
        std::vector<PlanePoint> corners;
        int sides = 0;
    };
    std::vector<Cell> cells; // the counted cells, when `voronoi`
    // The photograph the points were found in, drawn under them (its
    // positions as the seed finder gives them); none when null.
    const Photo* photo = nullptr;
};

// The picture of a measured set's analysis.
SpiralsPicture PointsPicture(const PointsAnalysis& analysis, bool voronoi);

// The picture of a computed pattern's analysis: its loci with their circles,
// and the lines from each locus to the loci m and n places back, where m and
// n are the pair of its annulus.
SpiralsPicture PatternPicture(const CPatternEngine& pattern, const PatternAnalysis& analysis, bool voronoi);

// The size of the picture: a square plot with the key to its right.
constexpr int SPIRALS_PLOT_SIZE = 800;
constexpr int SPIRALS_KEY_WIDTH = 240;
constexpr int SPIRALS_PICTURE_WIDTH = SPIRALS_PLOT_SIZE + SPIRALS_KEY_WIDTH;
constexpr int SPIRALS_PICTURE_HEIGHT = SPIRALS_PLOT_SIZE;

// Paints the picture on a white ground of SPIRALS_PICTURE_WIDTH x
// SPIRALS_PICTURE_HEIGHT pixels: the points fitted into the plot, the cells
// shaded by their number of sides (5, 6, 7 and the rest), the families in
// the colours of `render --parastichies`, and a key.
void PaintSpiralsPicture(QPainter& painter, const SpiralsPicture& picture);
// Where a point of the plane falls in that picture.
QPointF SpiralsPosition(const SpiralsPicture& picture, PlanePoint point);
