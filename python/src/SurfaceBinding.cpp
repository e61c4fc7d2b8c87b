#include "Surface.h"

#include "Arguments.h"
#include "SurfaceSetup.h"
#include "SweepArguments.h"

#include "model/InputLimits.h"

#include "export/ParallelSurfaceSweep.h"
#include "export/SurfacePlotSettings.h"
#include "export/SurfaceRecordMaker.h"
#include "export/SurfaceStart.h"
#include "model/PatternEngine.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace {

// How often the calling thread looks for a pending signal (Ctrl-C) while
// the workers run.
constexpr auto SIGNAL_CHECK_INTERVAL = std::chrono::milliseconds(50);

// Runs the sweep with the GIL released, putting each Z value into `store`
// in sweep order. Returns false when a signal handler raised (the Python
// error is then set), which also stops the workers.
template <typename Store>
bool Sweep(const SurfaceStart& start, const SurfaceGrid& grid, int jobs, Store store)
{
    CSurfaceRecordMaker maker(start.sweep.quantity, start.engine->m_dMaxDensityRadius);
    bool interrupted = false;
    std::size_t index = 0;
    auto nextCheck = std::chrono::steady_clock::now() + SIGNAL_CHECK_INTERVAL;

    py::gil_scoped_release release;
    ComputeSurfacePointsInOrder([&start] { return std::make_unique<CPatternEngine>(*start.engine); }, start.sweep, grid,
                                jobs,
                                [&](const SurfacePoint& point) {
                                    store(index++, maker.Make(point));
                                    const auto now = std::chrono::steady_clock::now();
                                    if (now < nextCheck)
                                        return true;
                                    nextCheck = now + SIGNAL_CHECK_INTERVAL;
                                    py::gil_scoped_acquire acquire;
                                    interrupted = PyErr_CheckSignals() != 0;
                                    return !interrupted;
                                });
    return !interrupted;
}

py::array Surface(std::pair<double, double> angleRange, std::pair<double, double> radiusRange,
                  long long angleIncrements, long long radiusIncrements, const std::string& quantity, bool arithmetic,
                  long long samples, std::pair<long long, long long> size, std::optional<long long> jobs)
{
    const SurfaceSetup setup = SetUpSurface(angleRange, radiusRange, angleIncrements, radiusIncrements, quantity,
                                            arithmetic, samples, size, jobs);
    const SurfaceGrid& grid = setup.grid;
    const SurfaceStart& start = setup.start;
    const int plotQuantity = start.sweep.quantity;
    const std::vector<py::ssize_t> shape{static_cast<py::ssize_t>(grid.angles.size()),
                                         static_cast<py::ssize_t>(grid.radii.size())};

    if (plotQuantity == PLOT_SEQUENCE_INTERVAL) {
        py::array_t<std::int32_t> values(shape);
        std::int32_t* out = values.mutable_data();
        if (!Sweep(start, grid, JobCount(jobs), [out](std::size_t i, const SurfaceRecord& r) { out[i] = r.interval; }))
            throw py::error_already_set();
        return values;
    }
    py::array_t<double> values(shape);
    double* out = values.mutable_data();
    if (!Sweep(start, grid, JobCount(jobs), [out](std::size_t i, const SurfaceRecord& r) { out[i] = r.value; }))
        throw py::error_already_set();
    return values;
}

py::array SweepAxis(double low, double high, long long increments)
{
    CheckFinite("low", low);
    CheckFinite("high", high);
    CheckRange("increments", increments, MIN_PLOT_INCREMENTS, MAX_PLOT_INCREMENTS);
    const std::vector<double> values = AxisValues("range", {low, high}, increments);
    return py::array_t<double>(static_cast<py::ssize_t>(values.size()), values.data());
}

constexpr const char* SURFACE_DOC = R"doc(Sweeps both separations over a grid, as ``whorlan-cli surface`` does.

Parameters
----------
angle_range : (float, float)
    (low, high) of the angle slider, fractions of a full circle: low 0 to
    0.999, high 0.001 to 1, low below high.
radius_range : (float, float)
    (low, high) of the radius slider, pixels or ratios: low 0 to 100, high
    0.2 to 1000, low below high.
angle_increments, radius_increments : int
    Number of values of each axis, 3 to 1000; ``sweep_axis`` gives them.
quantity : str
    "max-density", "max-density-radius" or "sequence-interval".
arithmetic : bool
    Arithmetic radius progression instead of geometric.
samples : int
    Density samples at each grid point, 2 to 1000.
size : (int, int)
    Client size of the view, (width, height), each side 1 to 100000.
jobs : int or None
    Threads computing grid points, 1 to 1024; None for one per processor.

Returns
-------
Surface
    ``values``, an array of shape (angle_increments, radius_increments),
    angle first, holding exactly the Z values of the surface file: float64,
    or int32 for the sequence interval; ``angle`` and ``radius``, the
    float64 axes (``sweep_axis`` of each range, the file's X and Y
    columns); ``quantity``. ``numpy.asarray(surface)`` is ``values``. The
    sweep runs with the GIL released; called from the main thread, Ctrl-C
    (any signal whose handler raises) stops it within a fraction of a
    second.

Raises
------
ValueError
    With the command line's message for a value it refuses.
KeyboardInterrupt
    When Ctrl-C stops the sweep.

Examples
--------
>>> grid = whorlan.surface((0.3, 0.4), (0.1, 0.2), 3, 3)
>>> grid.values.shape, grid.values.dtype, grid.radius
((3, 3), dtype('float64'), array([0.1 , 0.15, 0.2 ]))
>>> np.asarray(grid) is grid.values
True
)doc";

constexpr const char* SWEEP_AXIS_DOC = R"doc(The values one axis of a surface sweep visits.

From low, adding (high - low) / (increments - 1) by repeated addition, the
last value at high up to rounding.

Parameters
----------
low, high : float
    The ends of the axis.
increments : int
    Number of values, 3 to 1000.

Returns
-------
numpy.ndarray
    float64, ``increments`` values.

Raises
------
ValueError
    With the command line's message for a count out of range.

Examples
--------
>>> whorlan.sweep_axis(0.3, 0.4, 3)
array([0.3 , 0.35, 0.4 ])
)doc";

} // namespace

void BindSurface(py::module_& module)
{
    module.def("surface", &Surface, SURFACE_DOC, py::arg("angle_range"), py::arg("radius_range"),
               py::arg("angle_increments"), py::arg("radius_increments"), py::arg("quantity") = "max-density",
               py::arg("arithmetic") = false, py::arg("samples") = 200,
               py::arg("size") = std::pair<long long, long long>(627, 479), py::arg("jobs") = py::none());
    module.def("sweep_axis", &SweepAxis, py::arg("low"), py::arg("high"), py::arg("increments"),
               SWEEP_AXIS_DOC);
}
