#pragma once

#include "analysis/Delaunay.h"

#include <cstdint>
#include <vector>

// A photograph of a plant head painted with known truth: seeds set one
// after another by a fixed divergence, each a little farther out (a Vogel
// spiral whose spacing grows outward, as a sunflower's does), then the
// faults of a real photograph laid over them.
struct HeadPainting
{
    int width = 640;
    int height = 560;
    int seeds = 1200;
    double divergence = 0.3819660112501051; // turns: golden; Lucas is 1 / (3 + 1 / phi)
    // The distance between neighbouring seeds at the rim, in pixels; the
    // distance at seed n is spacing * (n / seeds)^(growth - 1/2).
    double spacing = 14.0;
    double growth = 0.56;
    double jitter = 0.06; // each seed moved by this many spacings (standard deviation) each way
    // A wedge of lost seeds between these angles (turns, about the centre)
    // and these fractions of the head's radius; none when from == to.
    double wedgeFrom = 0.0;
    double wedgeTo = 0.0;
    double wedgeInner = 0.3;
    double wedgeOuter = 0.8;
    double elongation = 1.3; // the seeds' radial over tangential axis
    double centreContrast = 0.35; // the seeds' contrast at the centre, of that at the rim
    // This share of the seeds, drawn at random, shows only `faintContrast`
    // of the contrast of the others (a seed fallen short, a shadow).
    double faintShare = 0.0;
    double faintContrast = 0.25;
    bool lightSeeds = false; // light florets on a dark ground instead of dark seeds on a light one
    bool petals = true; // ray petals about the head and leaves behind them
    double headX = 0.5, headY = 0.5; // the centre, as fractions of the width and height
    double squash = 1.0; // the head's vertical axis over its horizontal one (a tilt)
    double light = 0.5; // brightness falls by this share from the right edge to the left
    double vignette = 0.3; // and by this share from the centre to the corners
    double blur = 1.0; // pixels (standard deviation); 0 for none
    double noise = 0.02; // standard deviation, of full scale
    int jpegQuality = 70; // 0 for a PNG
    std::uint32_t randomSeed = 1;
};

// The painted photograph and its truth. Positions are the seed finder's:
// pixels, x to the right from the left edge, y up from the lower edge, the
// centre of the top left pixel at (0.5, height - 0.5).
struct PaintedHead
{
    std::vector<std::uint8_t> file; // the encoded photograph (JPEG, or PNG)
    std::vector<PlanePoint> seeds; // the true centres, outermost last
    std::vector<double> spacing; // the local distance between neighbours at each
    std::vector<char> faint; // whether each was painted faint
    PlanePoint centre;
    double radius = 0.0; // of the head, to the outer edge of its outermost seeds
};

PaintedHead PaintHead(const HeadPainting& painting);
