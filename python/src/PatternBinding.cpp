#include "Arguments.h"
#include "Pattern.h"

#include "export/NumberText.h"
#include "model/InputLimits.h"
#include "model/PatternDensity.h"
#include "model/PatternEngine.h"

#include <pybind11/stl.h>

#include <optional>
#include <utility>

namespace py = pybind11;

namespace {

// The density of space of one pattern, as `whorlan-cli density` reports it.
struct DensityResult
{
    int count = 0;
    double maxDensity = 0.0;
    std::optional<double> maxDensityRadius; // none when no sample exceeded 0
    py::array radius;
    py::array density;
};

py::array ReadOnly(py::array array)
{
    array.attr("flags").attr("writeable") = false;
    return array;
}

DensityResult SampleDensity(const CPattern& pattern, long long samples)
{
    CheckRange("samples", samples, MIN_DENSITY_SAMPLE_COUNT, MAX_DENSITY_SAMPLES);
    CPatternEngine& engine = pattern.Engine();
    SamplePatternDensity(engine, static_cast<int>(samples));

    DensityResult result;
    result.count = engine.m_nDensityCount;
    result.maxDensity = engine.m_dMaxDensity;
    // With no sample above 0 the engine keeps an earlier run's distance,
    // which says nothing about this pattern.
    if (engine.m_dMaxDensity > 0.0)
        result.maxDensityRadius = engine.m_dMaxDensityRadius;
    py::array_t<double> radius(result.count);
    py::array_t<double> density(result.count);
    for (int s = 0; s < result.count; ++s) {
        radius.mutable_data()[s] = engine.m_density[s].radius;
        density.mutable_data()[s] = engine.m_density[s].density;
    }
    result.radius = ReadOnly(std::move(radius));
    result.density = ReadOnly(std::move(density));
    return result;
}

std::string Repr(const CPattern& pattern)
{
    const StillPatternSettings& settings = pattern.Settings();
    if (settings.InModelUnits())
        return "Pattern(angle=" + ShortestNumberText(settings.angle) +
               ", radius=" + ShortestNumberText(settings.radius) +
               ", arithmetic=" + (settings.arithmetic ? "True" : "False") +
               (settings.count ? ", count=" + std::to_string(*settings.count)
                               : ", extent=" + ShortestNumberText(*settings.extent)) +
               ")";
    return "Pattern(angle=" + ShortestNumberText(settings.angle) + ", radius=" + ShortestNumberText(settings.radius) +
           ", arithmetic=" + (settings.arithmetic ? "True" : "False") + ", size=(" + std::to_string(settings.width) +
           ", " + std::to_string(settings.height) + "), sliders=" + (settings.sliders ? "True" : "False") +
           ", graph='" + settings.graph + "', fraction_panel=" + (settings.fractionPanel ? "True" : "False") + ")";
}

std::optional<std::pair<int, int>> ClientOf(const CPattern& pattern)
{
    const StillPatternSettings& settings = pattern.Settings();
    if (settings.InModelUnits())
        return std::nullopt;
    return std::make_pair(settings.width, settings.height);
}

constexpr const char* PATTERN_DOC = R"doc(One phyllotaxis pattern, computed exactly as ``whorlan-cli loci`` computes it.

Pattern(angle, radius, arithmetic=False, size=(627, 479), sliders=True,
        graph="density", fraction_panel=False, *, count=None, extent=None)

Parameters
----------
angle : float
    Angular separation of successive loci, a fraction of a full circle
    (0.381966 is close to the golden angle).
radius : float
    Radial separation: pixels with ``arithmetic=True``, otherwise a growth
    ratio (each locus 1 + radius times farther out). Clamped as the program
    clamps it: arithmetic at least 0.1, geometric 0.01 to 1000.
arithmetic : bool
    Arithmetic radius progression instead of geometric.
size : (int, int)
    Client size of the view the pattern is computed for, (width, height) in
    pixels, each side 1 to 100000.
sliders, graph, fraction_panel : bool, str, bool
    The display switches that take room from the pattern area: the slider
    strip, the graph strip ("density", "radius" or "none") and the fraction
    selector panel.
count, extent : int or None, float or None
    A pattern in the model's own units instead of a window's: centred on the
    origin, with y up, placement ending after ``count`` loci (1 to 1500) or
    at the distance ``extent`` (0 to 1e12), one of the two, as
    ``whorlan-cli loci --count N`` or ``--extent R``. The window's keywords
    then keep their defaults.

Raises
------
ValueError
    With the command line's message for a value it refuses.

Examples
--------
>>> pattern = whorlan.Pattern(0.381966, 0.3, arithmetic=True, size=(400, 400), sliders=False, graph="none")
>>> len(pattern), pattern.centre
(669, (200.0, 200.0))
>>> whorlan.Pattern(0.381966, 0.1, count=200).loci.dtype.names
('angle', 'distance', 'radius', 'constrained_by', 'x', 'y')
)doc";

constexpr const char* DENSITY_DOC = R"doc(The density of space of one pattern, as ``whorlan-cli density`` reports it.

``count`` samples between the first and the last locus' distance; only
``Pattern.density()`` makes one.

Examples
--------
>>> pattern = whorlan.Pattern(0.381966, 0.3, arithmetic=True, size=(400, 400), sliders=False, graph="none")
>>> density = pattern.density(50)
>>> density.count, density.radius.shape, density.max_density > 0
(50, (50,), True)
)doc";

constexpr const char* SAMPLE_DENSITY_DOC = R"doc(Samples the density of space between the first and the last locus' distance, as ``whorlan-cli density`` does.

Parameters
----------
samples : int
    Number of sampling circles, 2 to 1000.

Returns
-------
Density
    The samples and the largest density met.

Raises
------
ValueError
    With the command line's message for a count out of range.

Examples
--------
>>> pattern = whorlan.Pattern(0.381966, 0.3, arithmetic=True, size=(400, 400), sliders=False, graph="none")
>>> pattern.density(50).count
50
)doc";

} // namespace

py::class_<CPattern> BindPattern(py::module_& module)
{
    PYBIND11_NUMPY_DTYPE_EX(LocusRow, angle, "angle", distance, "distance", radius, "radius", constrainedBy,
                            "constrained_by", x, "x", y, "y");

    py::class_<DensityResult>(module, "Density", DENSITY_DOC)
        .def_readonly("count", &DensityResult::count, "Number of samples.")
        .def_readonly("max_density", &DensityResult::maxDensity, "Largest density met; 0.0 when no sample exceeded 0.")
        .def_readonly("max_density_radius", &DensityResult::maxDensityRadius,
                      "Sampling radius at which the largest density was first met; None when no sample exceeded 0.")
        .def_readonly("radius", &DensityResult::radius, "Sampling radii in pixels (float64 array of ``count`` values).")
        .def_readonly("density", &DensityResult::density,
                      "Share of each sampling circle's circumference inside locus circles (float64 array; "
                      "overlapping circles can push it above 1).")
        .def("__repr__", [](const DensityResult& d) {
            return "<whorlan.Density count=" + std::to_string(d.count) +
                   " max_density=" + ShortestNumberText(d.maxDensity) + ">";
        });

    py::class_<CPattern> pattern(module, "Pattern", PATTERN_DOC);
    pattern
        .def(py::init([](double angle, double radius, bool arithmetic, std::pair<long long, long long> size,
                         bool sliders, const std::string& graph, bool fractionPanel, std::optional<long long> count,
                         std::optional<double> extent) {
                 CheckClientSize("size", size.first, size.second);
                 StillPatternSettings settings;
                 settings.angle = angle;
                 settings.radius = radius;
                 settings.arithmetic = arithmetic;
                 settings.width = static_cast<int>(size.first);
                 settings.height = static_cast<int>(size.second);
                 settings.sliders = sliders;
                 settings.graph = graph;
                 settings.fractionPanel = fractionPanel;
                 if (count) {
                     CheckRange("count", *count, 1, MAX_LOCI);
                     settings.count = static_cast<int>(*count);
                 }
                 settings.extent = extent;
                 return std::make_unique<CPattern>(settings);
             }),
             py::arg("angle"), py::arg("radius"), py::arg("arithmetic") = false,
             py::arg("size") = std::pair<long long, long long>(627, 479), py::arg("sliders") = true,
             py::arg("graph") = "density", py::arg("fraction_panel") = false, py::kw_only(),
             py::arg("count") = py::none(), py::arg("extent") = py::none())
        .def_property_readonly(
            "angle", [](const CPattern& p) { return p.Settings().angle; }, "The angle separation asked for.")
        .def_property_readonly(
            "radius", [](const CPattern& p) { return p.Settings().radius; }, "The radius separation asked for.")
        .def_property_readonly(
            "arithmetic", [](const CPattern& p) { return p.Settings().arithmetic; },
            "Whether the radius progression is arithmetic.")
        .def_property_readonly(
            "size", [](const CPattern& p) { return ClientOf(p); },
            "Client size of the view, (width, height); None for a pattern in model units.")
        .def_property_readonly(
            "count", [](const CPattern& p) { return p.Settings().count; },
            "The number of loci asked for (a pattern in model units), or None.")
        .def_property_readonly(
            "extent", [](const CPattern& p) { return p.Settings().extent; },
            "The stop distance asked for (a pattern in model units), or None.")
        .def_property_readonly(
            "sliders", [](const CPattern& p) { return p.Settings().sliders; }, "Whether the slider strip is shown.")
        .def_property_readonly(
            "graph", [](const CPattern& p) { return p.Settings().graph; }, "The graph strip: density, radius or none.")
        .def_property_readonly(
            "fraction_panel", [](const CPattern& p) { return p.Settings().fractionPanel; },
            "Whether the fraction selector panel is shown.")
        .def_property_readonly(
            "loci", &CPattern::Loci,
            "The placed loci in order of placement: a read-only NumPy structured array with the float64 fields "
            "angle (radians, cumulative), distance (pixels from the centre), radius (circle radius), x, y (view "
            "pixels, y down; for a pattern in model units about the origin, y up) and the int32 field constrained_by "
            "(index of the earlier locus that limits the "
            "circle; -1 for the first locus).")
        .def_property_readonly(
            "angle_step", [](const CPattern& p) { return p.Engine().m_dAngleStep; },
            "Angle separation in force, radians.")
        .def_property_readonly(
            "radius_step", [](const CPattern& p) { return p.Engine().m_dRadiusStep; },
            "Radius separation in force, after clamping.")
        .def_property_readonly(
            "first_radius", [](const CPattern& p) { return p.Engine().m_dFirstRadius; },
            "Distance of the first locus from the centre: 0.0 arithmetic, 0.333 geometric.")
        .def_property_readonly(
            "centre",
            [](const CPattern& p) { return std::make_pair(p.Engine().Inputs().centreX, p.Engine().Inputs().centreY); },
            "Centre of the pattern in view pixels, (x, y); (0.0, 0.0) in model units.")
        .def_property_readonly(
            "stop_distance",
            [](const CPattern& p) -> py::object {
                const double stop = p.Engine().Inputs().stopDistance;
                // Whole pixels in a window, as ever; any distance in model units.
                if (p.Settings().InModelUnits())
                    return py::float_(stop);
                return py::int_(static_cast<int>(stop));
            },
            "Distance in pixels beyond which no locus is placed: an int for a window, a float in model units.")
        .def_property_readonly(
            "sequence_interval", [](const CPattern& p) { return p.Engine().SequenceInterval(); },
            "Places in the sequence between the middle locus and the locus that limits its circle.")
        .def_property_readonly(
            "client",
            [](const CPattern& p) {
                // The older name of size, kept so that code written for it runs; the warning points
                // at the caller's line.
                if (PyErr_WarnEx(PyExc_DeprecationWarning,
                                 "Pattern.client is deprecated: use Pattern.size, which is the same pair", 1) != 0)
                    throw py::error_already_set();
                return ClientOf(p);
            },
            "Deprecated: the same pair as ``size`` (use that), with a DeprecationWarning.")
        .def("density", &SampleDensity, py::arg("samples") = 200, SAMPLE_DENSITY_DOC)
        .def("__len__", [](const CPattern& p) { return p.Engine().m_nLoci; })
        .def("__repr__", &Repr);
    return pattern;
}
