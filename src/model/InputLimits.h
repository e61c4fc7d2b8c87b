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

// Stop distance of a pattern in the model's own units. Placement ends at
// MAX_LOCI whatever the distance, so the bound only keeps the number
// printable as given; it lies past the reach of the largest arithmetic
// step's MAX_LOCI loci.
constexpr double MAX_MODEL_EXTENT = 1e12;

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

// The growth models. Each primordium's energy search costs about the
// primordia within reach of its valley, so a run of the most is minutes,
// not hours; a disk's placement costs the front, at most a few hundred
// disks at the smallest end radius.
constexpr int MIN_GROWTH_COUNT = 2;
constexpr int MAX_INHIBITION_COUNT = 10000;
constexpr int MAX_DISK_COUNT = 100000;
// G per period: exp(G) must stay a number, and beyond 20 every older
// primordium is e^20 away, which changes nothing more.
constexpr double MAX_INHIBITION_G = 20.0;
// The inhibition exponent: flatter than 0.5 and the oldest primordia never
// fade out of the sum; steeper than 12 and d^-eta underflows.
constexpr double MIN_INHIBITION_EXPONENT = 0.5;
constexpr double MAX_INHIBITION_EXPONENT = 12.0;
// The divergence of the start primordia, turns, either sign.
constexpr double MAX_START_DIVERGENCE = 1.0;
// Disk radii on the cylinder of circumference 1: one disk wider than the
// cylinder would overlap itself; smaller ends make fronts of thousands.
constexpr double MAX_DISK_START_RADIUS = 0.5;
constexpr double MIN_DISK_END_RADIUS = 0.001;
constexpr double MAX_DISK_SLOPE = 100.0;
// Noise spread of the radii, below this (exclusive).
constexpr double MAX_DISK_NOISE = 0.5;
// Each side of a grown pattern's picture, pixels.
constexpr int MIN_GROWTH_PICTURE_SIDE = 100;
constexpr int MAX_GROWTH_PICTURE_SIDE = 8000;
// Start divergences of a bifurcation sweep.
constexpr int MAX_BIFURCATION_STARTS = 64;
