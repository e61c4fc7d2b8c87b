#include "AnalyzeBinding.h"

#include "Arguments.h"
#include "PythonDocument.h"

#include "analysis/AnalysisJson.h"
#include "analysis/PatternAnalysis.h"
#include "analysis/PointSet.h"
#include "analysis/PointsAnalysis.h"
#include "analysis/PointsAnalysisJson.h"
#include "export/NumberText.h"
#include "model/InputLimits.h"
#include "model/PatternEngine.h"

#include <pybind11/numpy.h>

#include <cmath>
#include <optional>
#include <string>

namespace py = pybind11;

namespace {

// The frozen dataclass of whorlan.results that holds a document of this
// kind: the numbers stay those of the document, read once from the walk.
py::object Result(const char* className, const CPythonDocument& document)
{
    return py::module_::import("whorlan.results").attr(className).attr("from_dict")(document.Result());
}

py::object Analyze(const CPattern& pattern, long long annuli)
{
    CheckRange("annuli", annuli, MIN_ANNULI, MAX_ANNULI);
    const CPatternEngine& engine = pattern.Engine();
    const PatternAnalysis analysis = AnalysePattern(engine, static_cast<int>(annuli), VoronoiCells::Measure);
    CPythonDocument document;
    WriteAnalysisJson(analysis, engine.Inputs().stopDistance, document);
    return Result("Analysis", document);
}

constexpr const char* ANALYZE_DOC = R"doc(Reads off the pattern what ``whorlan-cli analyze`` does, with 1 to 100 annuli.

Parameters
----------
annuli : int
    Number of rings of equal locus count the loci are split into by
    distance from the centre, innermost first.

Returns
-------
Analysis
    A frozen dataclass whose fields are the keys of the command line's
    output in its order, with the same numbers to the bit: pairs are tuples
    (m, n), None where there is none or where the output leaves a key out.
    ``to_json()`` is the text ``whorlan-cli analyze`` prints, byte for byte;
    ``to_dict()`` what ``json.loads`` makes of it.

    - ``divergence``, ``divergence_degrees``: the angle step as a fraction of
      a turn in [0, 1), and in degrees;
    - ``continued_fraction``, ``convergents``: the terms (0, a1, a2, ...) of
      the divergence's exact value and the convergents (p, q) after each, up
      to the first whose q exceeds 1500; ``continued_fraction_truncated``:
      True when a term would reach 2**64 (else None);
    - ``lattice`` (geometric patterns only, else None): a ``Lattice``, the
      rise per locus ln(1 + ratio) / 2 pi and the indices of the two
      shortest lattice vectors;
    - ``annuli``: one ``Annulus`` a ring, with ``from_distance`` and
      ``to_distance`` (its innermost and outermost locus, pixels),
      ``points``, ``pair`` (the most frequent contact parastichy pair),
      ``share`` (of its loci that have the pair), ``rise`` (its local rise
      per locus; None at the centre), ``principal_pair`` (the lattice pair of
      that rise) and ``voronoi`` (the ``Voronoi`` statistics of its loci's
      cells, as analyze_points gives them, ``sides`` under int keys);
    - ``transitions``: the distances at which the pair changes outwards;
    - ``stop_distance``, ``packing`` (the circles' share of the disc of that
      radius; None when it is 0) and ``overlapping_circles``.

Raises
------
ValueError
    With the command line's message for a count outside 1 to 100.

Examples
--------
>>> pattern = whorlan.Pattern(0.381966, 0.3, arithmetic=True, size=(400, 400), sliders=False, graph="none")
>>> analysis = pattern.analyze(annuli=3)
>>> [ring.pair for ring in analysis.annuli]
[(13, 21), (21, 34), (34, 55)]
>>> analysis.to_json()[:40]
'{"divergence":0.381966,"divergence_degre'

)doc";

// A coordinate as the message names it: nan, inf, -inf.
std::string CoordinateText(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0.0 ? "-inf" : "inf";
    return ShortestNumberText(value);
}

std::vector<PlanePoint> ReadPoints(const py::object& xy)
{
    const auto array = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(xy);
    if (!array || array.ndim() != 2 || array.shape(1) != 2) {
        std::string shape;
        if (array) {
            for (py::ssize_t k = 0; k < array.ndim(); ++k)
                shape += (k == 0 ? "" : ", ") + std::to_string(array.shape(k));
            if (array.ndim() == 1)
                shape += ",";
        }
        ThrowArgumentError("xy", "expected an array of shape (N, 2), one row (x, y) a point" +
                                     (array ? ", not of shape (" + shape + ")" : std::string()));
    }
    const auto rows = array.unchecked<2>();
    std::vector<PlanePoint> points(static_cast<std::size_t>(rows.shape(0)));
    for (py::ssize_t i = 0; i < rows.shape(0); ++i) {
        for (int c = 0; c < 2; ++c) {
            const double value = rows(i, c);
            if (!std::isfinite(value))
                ThrowArgumentError("xy", "row " + std::to_string(i) + ", column " + (c == 0 ? "x" : "y") + ": " +
                                             NotANumberProblem(CoordinateText(value)));
        }
        points[static_cast<std::size_t>(i)] = {rows(i, 0), rows(i, 1)};
    }
    if (points.size() < static_cast<std::size_t>(MIN_MEASURED_POINTS))
        ThrowArgumentError("xy", TooFewPointsProblem(static_cast<long long>(points.size())));
    const RepeatedPoint repeated = FindRepeatedPoint(points);
    if (repeated.second >= 0)
        ThrowArgumentError("xy", "rows " + std::to_string(repeated.first) + " and " + std::to_string(repeated.second) +
                                     ": " + RepeatedPointProblem(points[static_cast<std::size_t>(repeated.second)]));
    return points;
}

py::object AnalyzePoints(const py::object& xy, const py::object& centre, long long annuli)
{
    CheckRange("annuli", annuli, MIN_ANNULI, MAX_ANNULI);
    const std::vector<PlanePoint> points = ReadPoints(xy);
    std::optional<PlanePoint> given;
    if (!centre.is_none()) {
        const auto pair = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(centre);
        if (!pair || pair.ndim() != 1 || pair.shape(0) != 2)
            ThrowArgumentError("centre", "expected two numbers (x, y)");
        CheckFinite("centre", pair.at(0));
        CheckFinite("centre", pair.at(1));
        given = PlanePoint{pair.at(0), pair.at(1)};
    }
    const PointsAnalysis analysis = [&] {
        py::gil_scoped_release unlocked;
        return AnalysePoints(points, given, static_cast<int>(annuli));
    }();
    CPythonDocument document;
    WritePointsAnalysisJson(analysis, document);
    return Result("PointsAnalysis", document);
}

constexpr const char* ANALYZE_POINTS_DOC = R"doc(Measures a set of points as ``whorlan-cli analyze --points`` does.

Parameters
----------
xy : array_like, shape (N, 2)
    The points, an (N, 2) array-like of x and y (y up), in any order:
    seed or primordium centres clicked on a photograph, say. At least 10
    points, each finite, no two at the same place.
centre : (float, float) or None
    The pattern's centre (x, y), or None to estimate it from the points.
annuli : int
    Number of rings of equal point count (1 to 100) the points are split
    into by distance from the centre, innermost first.

Returns
-------
PointsAnalysis
    A frozen dataclass whose fields are the keys of the command line's
    output in its order, with the same numbers to the bit: pairs are tuples
    (m, n), None where there is none or where the output leaves a key out.
    ``to_json()`` is the text ``whorlan-cli analyze --points`` prints, byte
    for byte; ``to_dict()`` what ``json.loads`` makes of it.

    - ``points``: how many; ``centre``: (x, y), as given or estimated;
    - ``divergence``, ``divergence_degrees``: the divergence in [0, 0.5]
      turns fitted to the outermost annulus with a clear pair (every step
      along a family of k spirals turns by k times the divergence);
      ``continued_fraction`` and ``convergents`` of it; ``fit``: a ``Fit``
      (``annulus``, an index into ``annuli``, ``pair``, ``residual`` in
      turns). None and empty tuples when no pair is clear, and
      ``divergence_reason`` says why;
    - ``annuli``: one ``PointsAnnulus`` a ring, with ``from_distance``,
      ``to_distance``, ``points``, ``pair`` (the counts of the two families
      of spirals with the shortest edges, counted as the edges that cross the
      ring's middle circle), ``share`` (of its points whose two shortest
      edges of different families are one of each), ``third`` (the next
      family's count), ``handedness`` ("clockwise" or "counterclockwise": how
      the spirals of m turn outwards), ``kind`` ("fibonacci", "lucas",
      "double fibonacci", "fibonacci minus one", "fibonacci plus one" or
      "other") and ``voronoi``: a ``Voronoi`` (``cells``, ``mean_area``,
      ``area_cv``, ``covering``, ``sides`` by int number of sides,
      ``entropy``) of its points within 0.9 of the largest distance from the
      centre (``unbounded`` too when such a cell is unbounded and left out);
    - ``transitions``: the distances at which the pair changes outwards.

Raises
------
ValueError
    With the command line's messages, rows numbered from 0 as in the
    array: "xy: rows 3 and 17: two points at the same place (1, 2)".

Examples
--------
>>> loci = whorlan.Pattern(0.381966, 0.1, count=200).loci
>>> found = whorlan.analyze_points(list(zip(loci["x"], loci["y"])), annuli=2)
>>> found.points, [ring.pair for ring in found.annuli]
(200, [(5, 8), (5, 8)])
>>> found.annuli[0].voronoi.sides
{...6: ...}
)doc";

} // namespace

void BindAnalyze(py::class_<CPattern>& pattern)
{
    pattern.def("analyze", &Analyze, py::arg("annuli") = DEFAULT_ANNULI, ANALYZE_DOC);
}

void BindAnalyzePoints(py::module_& module)
{
    module.def("analyze_points", &AnalyzePoints, py::arg("xy"), py::arg("centre") = py::none(),
               py::arg("annuli") = DEFAULT_ANNULI, ANALYZE_POINTS_DOC);
}
