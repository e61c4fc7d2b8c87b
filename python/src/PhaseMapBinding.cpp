/*
 * Exposes phase_map to Python: a sweep over a grid of angle and radius separations that gives one
 * integer pair per grid point. Arguments are checked first, then the two axes and the shared frame
 * are built, the sweep runs with the GIL released, and its points are copied into an int32 array.
 * The progress callback lets a signal stop a running sweep: it takes the GIL back, gives Python
 * the chance to handle signals, and throws when a handler has raised.
 */
#include "PhaseMapBinding.h"

#include "Arguments.h"
#include "SweepArguments.h"

#include "analysis/AnnulusPairs.h"
#include "analysis/PatternAnalysis.h"
#include "analysis/PhaseMap.h"
#include "export/SurfacePlotSettings.h"
#include "model/InputLimits.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace {

// Thrown from the progress report to stop the workers when a signal
// handler has raised; the Python error is set.
struct Interrupted
{};

// Counts and sizes arrive as long long so that a value too large for int still reaches the range
// checks and gets their message; the narrowing casts further down rely on those checks having
// passed.
py::array PhaseMap(std::pair<double, double> angleRange, std::pair<double, double> radiusRange,
                   long long angleIncrements, long long radiusIncrements, bool arithmetic,
                   std::pair<long long, long long> size, long long annuli, std::optional<long long> jobs)
{
    CheckRangeBounds("angle_range", angleRange, ANGLE_RANGE_LIMITS);
    CheckRangeBounds("radius_range", radiusRange, RADIUS_RANGE_LIMITS);
    CheckRange("angle_increments", angleIncrements, MIN_PLOT_INCREMENTS, MAX_PLOT_INCREMENTS);
    CheckRange("radius_increments", radiusIncrements, MIN_PLOT_INCREMENTS, MAX_PLOT_INCREMENTS);
    CheckClientSize("size", size.first, size.second);
    CheckRange("annuli", annuli, MIN_ANNULI, MAX_ANNULI);
    // Without jobs there is nothing to check, and JobCount receives the empty optional.
    if (jobs)
        CheckRange("jobs", *jobs, MIN_SWEEP_JOBS, MAX_SWEEP_JOBS);

    const std::vector<double> angles = AxisValues("angle_range", angleRange, angleIncrements);
    const std::vector<double> radii = AxisValues("radius_range", radiusRange, radiusIncrements);
    const PatternInputs frame = PhaseMapFrame(arithmetic, static_cast<int>(size.first), static_cast<int>(size.second));

    // The workers report to this thread every tenth of a second or so; that
    // is where a pending signal (Ctrl-C) is looked for.
    std::vector<PhasePoint> points;
    // The release object lives inside the try block, so unwinding destroys it and retakes the GIL
    // before the handler runs. The handler needs that, as it touches the Python error state.
    try {
        py::gil_scoped_release release;
        // PyErr_CheckSignals can run Python signal handlers, so the callback must hold the GIL
        // around it. Interrupted carries no Python object and can therefore unwind through code
        // that runs without the GIL.
        points = ComputePhaseMap(frame, angles, radii, static_cast<int>(annuli), JobCount(jobs), [](std::size_t) {
            py::gil_scoped_acquire acquire;
            if (PyErr_CheckSignals() != 0)
                throw Interrupted();
        });
    } catch (const Interrupted&) {
        // Picks up the exception the signal handler left set, so the caller sees KeyboardInterrupt
        // or whatever else was raised.
        throw py::error_already_set();
    }

    // Three axes in C order: a 3 by 3 grid makes shape (3, 3, 2), 18 integers in one contiguous
    // block.
    py::array_t<std::int32_t> pairs(
        {static_cast<py::ssize_t>(angles.size()), static_cast<py::ssize_t>(radii.size()), py::ssize_t{2}});
    std::int32_t* out = pairs.mutable_data();
    // Writing straight through the block needs one point per grid cell, with the radius varying
    // fastest. In a 3 by 3 grid, points[4] fills integers 8 and 9, which are the pair at [1, 1].
    for (const PhasePoint& point : points) {
        *out++ = point.pair.m;
        *out++ = point.pair.n;
    }
    return pairs;
}

constexpr const char* PHASE_MAP_DOC =
    R"doc(Maps the parameter plane, as ``whorlan-cli phase-map`` does: for every grid point of both separations, the contact parastichy pair of its pattern's outermost annulus.

Parameters
----------
angle_range : (float, float)
    (low, high) of the angle separations swept, fractions of a full circle:
    low 0 to 0.999, high 0.001 to 1, low below high (as ``surface``).
radius_range : (float, float)
    (low, high) of the radius separations swept, pixels or growth ratios:
    low 0 to 100, high 0.2 to 1000, low below high (as ``surface``).
angle_increments, radius_increments : int
    Number of values of each axis, 3 to 1000; ``sweep_axis`` gives them.
arithmetic : bool
    Arithmetic radius progression instead of geometric.
size : (int, int)
    Client size of the view the patterns are computed for, (width, height),
    each side 1 to 100000.
annuli : int
    Number of rings of equal locus count each pattern is split into (1 to
    100), as in ``Pattern.analyze``; the outermost gives the pair.
jobs : int or None
    Threads computing grid points, 1 to 1024; None for one per processor.

Returns
-------
PhaseMap
    ``values``, an int32 array of shape (angle_increments,
    radius_increments, 2), angle first as in ``surface``: [i, j] holds the
    pair (m, n), m <= n, of the i-th angle and the j-th radius, the m and n
    columns of the command line's CSV; (0, 0) where the annulus has no pair
    (the CSV's empty fields). ``angle`` and ``radius``: the float64 axes
    (``sweep_axis`` of each range, the CSV's angle and radius columns).
    ``numpy.asarray(phase_map)`` is ``values``. The sweep runs with the GIL
    released; called from the main thread, Ctrl-C (any signal whose handler
    raises) stops it within a fraction of a second.

Raises
------
ValueError
    With the command line's message for a value it refuses.
KeyboardInterrupt
    When Ctrl-C stops the sweep.

Examples
--------
>>> grid = whorlan.phase_map((0.3, 0.4), (0.1, 0.2), 3, 3)
>>> grid.values.shape, grid.values.dtype, len(grid.angle), len(grid.radius)
((3, 3, 2), dtype('int32'), 3, 3)
)doc";

} // namespace

void BindPhaseMap(py::module_& module)
{
    module.def("phase_map", &PhaseMap, PHASE_MAP_DOC, py::arg("angle_range"), py::arg("radius_range"),
               py::arg("angle_increments"), py::arg("radius_increments"), py::arg("arithmetic") = false,
               py::arg("size") = std::pair<long long, long long>(627, 479), py::arg("annuli") = DEFAULT_ANNULI,
               py::arg("jobs") = py::none());
}
