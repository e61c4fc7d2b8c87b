#include "ClusterBinding.h"

#include "Arguments.h"
#include "SurfaceSetup.h"
#include "SweepArguments.h"

#include "analysis/PhaseMap.h"
#include "export/ParallelSurfaceSweep.h"
#include "export/SurfacePlotSettings.h"
#include "export/SurfaceRecordMaker.h"
#include "export/SurfaceStart.h"
#include "model/InputLimits.h"
#include "model/PatternEngine.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace {

using Range = std::pair<double, double>;
using Size = std::pair<long long, long long>;

void CheckRows(long long first, long long end, std::size_t rows)
{
    if (first < 0 || end < first || end > static_cast<long long>(rows))
        ThrowArgumentError("rows", "not rows of the grid");
}

// The raw figures of rows first..end of the surface grid: (max density,
// its radius, whether one was found, sequence interval), each of shape
// (rows, radius_increments). The Z values need every earlier point (see
// _surface_assemble), so a block hands these over.
py::tuple SurfaceRows(Range angleRange, Range radiusRange, long long angleIncrements, long long radiusIncrements,
                      const std::string& quantity, bool arithmetic, long long samples, Size size,
                      std::optional<long long> jobs, long long first, long long end)
{
    SurfaceSetup setup =
        SetUpSurface(angleRange, radiusRange, angleIncrements, radiusIncrements, quantity, arithmetic, samples, size);
    if (jobs)
        CheckRange("jobs", *jobs, MIN_SWEEP_JOBS, MAX_SWEEP_JOBS);
    CheckRows(first, end, setup.grid.angles.size());
    SurfaceGrid block;
    block.angles.assign(setup.grid.angles.begin() + first, setup.grid.angles.begin() + end);
    block.radii = setup.grid.radii;
    const std::vector<py::ssize_t> shape{static_cast<py::ssize_t>(block.angles.size()),
                                         static_cast<py::ssize_t>(block.radii.size())};
    py::array_t<double> density(shape);
    py::array_t<double> radius(shape);
    py::array_t<bool> found(shape);
    py::array_t<std::int32_t> interval(shape);
    double* d = density.mutable_data();
    double* r = radius.mutable_data();
    bool* f = found.mutable_data();
    std::int32_t* s = interval.mutable_data();
    std::size_t i = 0;
    {
        py::gil_scoped_release release;
        const CPatternEngine& start = *setup.start.engine;
        ComputeSurfacePointsInOrder([&start] { return std::make_unique<CPatternEngine>(start); }, setup.start.sweep,
                                    block, JobCount(jobs),
                                    [&](const SurfacePoint& point) {
                                        d[i] = point.maxDensity;
                                        r[i] = point.maxDensityRadius;
                                        f[i] = point.densityFound;
                                        s[i] = point.sequenceInterval;
                                        ++i;
                                        return true;
                                    });
    }
    return py::make_tuple(density, radius, found, interval);
}

// The Z values of the whole grid from the raw figures of every row, in
// sweep order: what `surface` returns.
py::array SurfaceAssemble(Range angleRange, Range radiusRange, long long angleIncrements, long long radiusIncrements,
                          const std::string& quantity, bool arithmetic, long long samples, Size size,
                          py::array_t<double, py::array::c_style | py::array::forcecast> density,
                          py::array_t<double, py::array::c_style | py::array::forcecast> radius,
                          py::array_t<bool, py::array::c_style | py::array::forcecast> found,
                          py::array_t<std::int32_t, py::array::c_style | py::array::forcecast> interval)
{
    const SurfaceSetup setup =
        SetUpSurface(angleRange, radiusRange, angleIncrements, radiusIncrements, quantity, arithmetic, samples, size);
    const std::size_t total = setup.grid.angles.size() * setup.grid.radii.size();
    for (const py::ssize_t n : {density.size(), radius.size(), found.size(), interval.size()}) {
        if (static_cast<std::size_t>(n) != total)
            ThrowArgumentError("rows", "the blocks do not make up the grid");
    }
    CSurfaceRecordMaker maker(setup.start.sweep.quantity, setup.start.engine->m_dMaxDensityRadius);
    const std::vector<py::ssize_t> shape{static_cast<py::ssize_t>(setup.grid.angles.size()),
                                         static_cast<py::ssize_t>(setup.grid.radii.size())};
    auto pointAt = [&](std::size_t i) {
        SurfacePoint point;
        point.angle = setup.grid.angles[i / setup.grid.radii.size()];
        point.radius = setup.grid.radii[i % setup.grid.radii.size()];
        point.maxDensity = density.data()[i];
        point.maxDensityRadius = radius.data()[i];
        point.densityFound = found.data()[i];
        point.sequenceInterval = interval.data()[i];
        return point;
    };
    if (setup.start.sweep.quantity == PLOT_SEQUENCE_INTERVAL) {
        py::array_t<std::int32_t> values(shape);
        for (std::size_t i = 0; i < total; ++i)
            values.mutable_data()[i] = maker.Make(pointAt(i)).interval;
        return values;
    }
    py::array_t<double> values(shape);
    for (std::size_t i = 0; i < total; ++i)
        values.mutable_data()[i] = maker.Make(pointAt(i)).value;
    return values;
}

// Rows first..end of `phase_map`'s result for the same arguments.
py::array PhaseMapRows(Range angleRange, Range radiusRange, long long angleIncrements, long long radiusIncrements,
                       bool arithmetic, Size size, long long annuli, std::optional<long long> jobs, long long first,
                       long long end)
{
    CheckRangeBounds("angle_range", angleRange, ANGLE_RANGE_LIMITS);
    CheckRangeBounds("radius_range", radiusRange, RADIUS_RANGE_LIMITS);
    CheckRange("angle_increments", angleIncrements, MIN_PLOT_INCREMENTS, MAX_PLOT_INCREMENTS);
    CheckRange("radius_increments", radiusIncrements, MIN_PLOT_INCREMENTS, MAX_PLOT_INCREMENTS);
    CheckClientSize("size", size.first, size.second);
    CheckRange("annuli", annuli, MIN_ANNULI, MAX_ANNULI);
    if (jobs)
        CheckRange("jobs", *jobs, MIN_SWEEP_JOBS, MAX_SWEEP_JOBS);
    const std::vector<double> all = AxisValues("angle_range", angleRange, angleIncrements);
    const std::vector<double> radii = AxisValues("radius_range", radiusRange, radiusIncrements);
    CheckRows(first, end, all.size());
    const std::vector<double> angles(all.begin() + first, all.begin() + end);
    const PatternInputs frame = PhaseMapFrame(arithmetic, static_cast<int>(size.first), static_cast<int>(size.second));
    std::vector<PhasePoint> points;
    {
        py::gil_scoped_release release;
        points = ComputePhaseMap(frame, angles, radii, static_cast<int>(annuli), JobCount(jobs), {});
    }
    py::array_t<std::int32_t> pairs(
        {static_cast<py::ssize_t>(angles.size()), static_cast<py::ssize_t>(radii.size()), py::ssize_t{2}});
    std::int32_t* out = pairs.mutable_data();
    for (const PhasePoint& point : points) {
        *out++ = point.pair.m;
        *out++ = point.pair.n;
    }
    return pairs;
}

} // namespace

void BindClusterBlocks(py::module_& module)
{
    module.def("_surface_rows", &SurfaceRows, py::arg("angle_range"), py::arg("radius_range"),
               py::arg("angle_increments"), py::arg("radius_increments"), py::arg("quantity"), py::arg("arithmetic"),
               py::arg("samples"), py::arg("size"), py::arg("jobs"), py::arg("first"), py::arg("end"),
               "Raw figures of rows first..end of a surface sweep, for a cluster's block.");
    module.def("_surface_assemble", &SurfaceAssemble, py::arg("angle_range"), py::arg("radius_range"),
               py::arg("angle_increments"), py::arg("radius_increments"), py::arg("quantity"), py::arg("arithmetic"),
               py::arg("samples"), py::arg("size"), py::arg("density"), py::arg("radius"), py::arg("found"),
               py::arg("interval"), "The surface's Z values from the raw figures of all its rows.");
    module.def("_phase_map_rows", &PhaseMapRows, py::arg("angle_range"), py::arg("radius_range"),
               py::arg("angle_increments"), py::arg("radius_increments"), py::arg("arithmetic"), py::arg("size"),
               py::arg("annuli"), py::arg("jobs"), py::arg("first"), py::arg("end"),
               "Rows first..end of a phase map, for a cluster's block.");
}
