#pragma once

// The values accepted from outside the program (the dialogs, the command
// line and the Python module), each bound chosen so that every accepted
// value computes finite numbers in bounded time and memory. Kept in one
// place so that every way in refuses the same values with the same numbers
// in its message. The geometric ratio needs no bound, as the pattern
// computation clamps it to 0.01..1000.

// Angle separation, in turns (fractions of a full circle), either sign. The
// angle of the last of MAX_LOCI loci stays far inside the range in which
// sine and cosine are exact enough to place a locus; past about 1e300 turns
// the sum overflows and the pattern is not a number at all.
constexpr double MAX_ANGLE_TURNS = 1e6;

// Arithmetic radius step, in pixels. Larger steps place two or three loci
// far outside any view, and sums of them lose the precision the circle
// sizing needs.
constexpr double MAX_ARITHMETIC_STEP = 1e6;

// Client size of a view, each side, in pixels.
constexpr int MIN_CLIENT_SIDE = 1;
constexpr int MAX_CLIENT_SIDE = 100000;

// Largest picture, width x height, for every file format. A PNG is a raster
// of four bytes a pixel (1 GiB at the limit); an SVG or PDF grows with the
// fraction panel, whose cells grow with the square of the size (at the limit
// about 90 MB of SVG and a few seconds).
constexpr long long MAX_IMAGE_PIXELS = 16384LL * 16384LL;

// Printing. Every printed page draws the whole view again, so the work is
// the number of pages times the view's drawing: both are bounded.
constexpr int MIN_PRINT_INCHES = 1; // the size dialog's range
constexpr int MAX_PRINT_INCHES = 100;
constexpr int MIN_PRINT_DPI = 72; // a coarse dot-matrix printer ..
constexpr int MAX_PRINT_DPI = 2400; // .. a fine photo printer
constexpr int MAX_PRINT_PAGES = 1000;
constexpr long long MAX_PRINT_VIEW_PIXELS = 4096LL * 4096LL;

// Density samples of the graph and of a surface point. The model's density
// table has room for the most that are accepted.
constexpr int MIN_DENSITY_SAMPLE_COUNT = 2;
constexpr int MAX_DENSITY_SAMPLES = 1000;

// Share of the loci in the radius graph, percent.
constexpr int MIN_GRAPH_PERCENT = 1;
constexpr int MAX_GRAPH_PERCENT = 100;

// Height of the radius sequence graph, pixels.
constexpr int MIN_GRAPH_HEIGHT = 130;
constexpr int MAX_GRAPH_HEIGHT = 1000;

// Seconds an animation takes for one trip of a slider.
constexpr int MIN_TRIP_SECONDS = 1;
constexpr int MAX_TRIP_SECONDS = 2000000000;

// Values of each axis of a surface plot or phase map.
constexpr int MIN_PLOT_INCREMENTS = 3;
constexpr int MAX_PLOT_INCREMENTS = 1000;

// Annuli of equal locus count in a pattern analysis.
constexpr int MIN_ANNULI = 1;
constexpr int MAX_ANNULI = 100;

// What the control panel accepts for the bounds of the two slider ranges:
// low end and high end, each between a least and a greatest value.
struct SliderRangeLimits
{
    double lowMin;
    double lowMax;
    double highMin;
    double highMax;
};

constexpr SliderRangeLimits ANGLE_RANGE_LIMITS{0.0, 0.999, 0.001, 1.0};
constexpr SliderRangeLimits RADIUS_RANGE_LIMITS{0.0, 100.0, 0.2, 1000.0};

// Threads of a surface sweep.
constexpr int MIN_SWEEP_JOBS = 1;
constexpr int MAX_SWEEP_JOBS = 1024;
