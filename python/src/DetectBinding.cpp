#include "DetectBinding.h"

#include "Arguments.h"
#include "PhotoArray.h"
#include "PythonDocument.h"

#include "analysis/PatternAnalysis.h"
#include "analysis/PointSet.h"
#include "analysis/PointsAnalysis.h"
#include "analysis/PointsAnalysisJson.h"
#include "export/NumberText.h"
#include "model/InputLimits.h"
#include "photo/PhotoFile.h"
#include "photo/SeedFinder.h"

#include <pybind11/numpy.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace py = pybind11;

namespace {

// The greatest spacing whorlan-cli's --spacing takes: half the longest side
// a photograph within MAX_PHOTO_PIXELS can have.
constexpr double MAX_SPACING = MAX_PHOTO_PIXELS / 2;

std::vector<double> Numbers(const char* name, const py::object& value, py::ssize_t count, const char* form)
{
    const auto array = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(value);
    if (!array || array.ndim() != 1 || array.shape(0) != count)
        ThrowArgumentError(name, std::string("expected ") + form);
    std::vector<double> numbers;
    for (py::ssize_t k = 0; k < count; ++k) {
        CheckFinite(name, array.at(k));
        numbers.push_back(array.at(k));
    }
    return numbers;
}

SeedFinderOptions FinderOptions(const py::object& spacing, const py::object& centre, const py::object& region,
                                const std::string& polarity, double minScore)
{
    SeedFinderOptions options;
    if (!spacing.is_none()) {
        const double value = spacing.cast<double>();
        CheckFinite("spacing", value);
        if (value < MIN_SEED_SPACING || value > MAX_SPACING)
            ThrowArgumentError("spacing", "'" + ShortestNumberText(value) +
                                              "' is out of range (accepted: " + PlainNumberText(MIN_SEED_SPACING) +
                                              " to " + PlainNumberText(MAX_SPACING) + ")");
        options.spacing = value;
    }
    if (!centre.is_none()) {
        const std::vector<double> xy = Numbers("centre", centre, 2, "two numbers (x, y)");
        options.centre = PlanePoint{xy[0], xy[1]};
    }
    if (!region.is_none()) {
        const std::vector<double> disc = Numbers("region", region, 3, "three numbers (x, y, radius)");
        if (!(disc[2] > 0.0))
            ThrowArgumentError("region", "the radius must be above 0");
        options.region = PhotoDisc{disc[0], disc[1], disc[2]};
    }
    CheckMember("polarity", polarity, {"auto", "dark", "light"});
    options.polarity = polarity == "dark"    ? SeedPolarity::Dark
                       : polarity == "light" ? SeedPolarity::Light
                                             : SeedPolarity::Auto;
    CheckFinite("min_score", minScore);
    if (minScore < 0.0 || minScore > 1.0)
        ThrowArgumentError("min_score", "'" + ShortestNumberText(minScore) + "' is out of range (accepted: 0 to 1)");
    options.minScore = minScore;
    return options;
}

// Encodes the array with the GIL held, then decodes it and finds the seeds
// without it. A refusal of the photograph is a ValueError led by "image: ".
SeedFinding Find(const py::object& image, const SeedFinderOptions& options)
{
    const std::vector<std::uint8_t> png = PhotoPng(image);
    // Ctrl-C reaches Python only when it runs: between the finder's steps
    // the GIL is taken back long enough to let the signal's handler run.
    SeedFinderOptions interruptible = options;
    interruptible.keepGoing = [] {
        py::gil_scoped_acquire acquire;
        return PyErr_CheckSignals() == 0;
    };
    SeedFinding finding = [&] {
        py::gil_scoped_release unlocked;
        const Photo photo = DecodePhotoPng(png);
        return FindSeeds(photo, interruptible);
    }();
    if (finding.stopped)
        throw py::error_already_set();
    if (!finding.Ok())
        ThrowArgumentError("image", finding.problem);
    if (!finding.doubt.empty() && PyErr_WarnEx(PyExc_UserWarning, ("image: " + finding.doubt).c_str(), 2) != 0)
        throw py::error_already_set();
    return finding;
}

py::array SeedArray(const SeedFinding& finding)
{
    const py::module_ numpy = py::module_::import("numpy");
    py::list fields;
    for (const char* name : {"x", "y", "size", "score"})
        fields.append(py::make_tuple(name, "<f8"));
    fields.append(py::make_tuple("inferred", "?"));
    const std::size_t count = finding.seeds.size();
    py::array seeds = numpy.attr("zeros")(count, py::arg("dtype") = fields);
    std::vector<double> columns[4];
    std::vector<std::uint8_t> inferred;
    for (const FoundSeed& seed : finding.seeds) {
        columns[0].push_back(seed.x);
        columns[1].push_back(seed.y);
        columns[2].push_back(seed.size);
        columns[3].push_back(seed.score);
        inferred.push_back(seed.inferred ? 1 : 0);
    }
    const char* names[4] = {"x", "y", "size", "score"};
    for (int k = 0; k < 4; ++k)
        seeds[names[k]] = py::array_t<double>(static_cast<py::ssize_t>(count), columns[k].data());
    seeds["inferred"] = py::array_t<std::uint8_t>(static_cast<py::ssize_t>(count), inferred.data()).attr("astype")("?");
    return seeds;
}

py::array DetectSeeds(const py::object& image, const py::object& spacing, const py::object& centre,
                      const py::object& region, const std::string& polarity, double minScore)
{
    return SeedArray(Find(image, FinderOptions(spacing, centre, region, polarity, minScore)));
}

py::object AnalyzePhoto(const py::object& image, long long annuli, const py::object& spacing, const py::object& centre,
                        const py::object& region, const std::string& polarity, double minScore)
{
    CheckRange("annuli", annuli, MIN_ANNULI, MAX_ANNULI);
    const SeedFinderOptions options = FinderOptions(spacing, centre, region, polarity, minScore);
    const SeedFinding finding = Find(image, options);
    std::vector<PlanePoint> points;
    for (const FoundSeed& seed : finding.seeds)
        points.push_back({seed.x, seed.y});
    if (points.size() < static_cast<std::size_t>(MIN_MEASURED_POINTS))
        ThrowArgumentError("image", TooFewPointsProblem(static_cast<long long>(points.size())));
    if (const RepeatedPoint repeated = FindRepeatedPoint(points); repeated.second >= 0)
        ThrowArgumentError("image", RepeatedPointProblem(points[static_cast<std::size_t>(repeated.second)]));
    const PointsAnalysis analysis = [&] {
        py::gil_scoped_release unlocked;
        return AnalysePoints(points, options.centre, static_cast<int>(annuli));
    }();
    CPythonDocument document;
    WritePointsAnalysisJson(analysis, document);
    return py::module_::import("whorlan.results").attr("PointsAnalysis").attr("from_dict")(document.Result());
}

constexpr const char* DETECT_SEEDS_DOC =
    R"doc(Finds the seed centres of a plant head in a photograph, as ``whorlan-cli detect`` does.

Parameters
----------
image : numpy.ndarray, shape (H, W) or (H, W, 3)
    The photograph's pixels, rows from the top down: gray values, or red,
    green and blue, of dtype uint8 or uint16. They are read exactly as
    ``whorlan-cli detect`` reads a PNG file of the same pixels (8 or 16
    bits a sample, gray or RGB), so that the seeds found are the same to
    the bit: a uint16 sample keeps its high byte (v >> 8), as the command
    line's decoder reduces a 16-bit PNG, and the brightness the finder
    works on is the Rec. 601 luma of the 8-bit red, green and blue,
    rounded to a whole 0 to 255 and divided by 255 (a gray array's 8-bit
    values themselves). At most 100000000 pixels.
spacing : float or None
    The distance between neighbouring seeds in pixels, at least 4 and at
    most half the photograph's longer side; read from the photograph's
    texture when None (``--spacing``).
centre : (float, float) or None
    The head's centre (x, y) in pixels, x from the left edge, y up from
    the lower edge; found when None (``--centre``).
region : (float, float, float) or None
    Look for seeds only inside the disc (x, y, radius), pixels, y up
    (``--region``).
polarity : {"auto", "dark", "light"}
    Whether the seeds are darker or lighter than the ground between them;
    "auto" decides from the photograph (``--dark``, ``--light``).
min_score : float
    From 0 to 1: a seed the photograph shows less plainly is left out,
    unless the lattice of its neighbours predicts it (``--min-score``).

Returns
-------
numpy.ndarray
    A structured array, one row a seed, sorted by y and then x, with the
    fields ``x``, ``y`` (pixels, x to the right from the left edge, y up
    from the lower edge; the centre of the top left pixel is at
    (0.5, H - 0.5)), ``size`` (the seed's diameter, pixels), ``score``
    (how plainly the photograph shows it, 0 to 1), all float64, and
    ``inferred`` (bool: kept only because its neighbours' lattice predicts
    it). The numbers are those of ``whorlan-cli detect``'s CSV to the bit.

Raises
------
TypeError
    When ``image`` is not a NumPy array of uint8 or uint16.
ValueError
    For another shape, an empty array or too many pixels, a value out of
    range, or a photograph in which no head is found, with the command
    line's message led by the argument's name: "image: no plant head
    found: ...".

Notes
-----
The finder runs without the GIL, on one thread. Ctrl-C stops it between
its steps with ``KeyboardInterrupt``. When the seeds found may not be right
(the photograph hardly tells dark seeds from light ones, contradicts the
polarity given, or cuts the head), a ``UserWarning`` says why.

Examples
--------
>>> import numpy as np
>>> k = np.arange(1, 301)
>>> x = 108 + 5 * np.sqrt(k) * np.cos(2 * np.pi * 0.381966 * k)
>>> y = 95 + 5 * np.sqrt(k) * np.sin(2 * np.pi * 0.381966 * k)
>>> rows, columns = np.mgrid[0:210, 0:240] + 0.5
>>> image = np.full((210, 240), 220, dtype=np.uint8)
>>> for cx, cy in zip(x, 210 - y):
...     image[np.hypot(columns - cx, rows - cy) < 2.25] = 60
>>> seeds = whorlan.detect_seeds(image)
>>> len(seeds) > 280, seeds.dtype.names
(True, ('x', 'y', 'size', 'score', 'inferred'))
>>> bool(np.all(np.hypot(seeds["x"] - 108, seeds["y"] - 95) < 95))
True
)doc";

constexpr const char* ANALYZE_PHOTO_DOC =
    R"doc(Analyses the seeds found in a photograph, as ``whorlan-cli analyze --photo`` does.

The seeds are found as detect_seeds finds them and measured as
analyze_points measures points: the result is ``analyze_points`` of the
centres ``detect_seeds`` returns, with the same ``centre``.

Parameters
----------
image : numpy.ndarray, shape (H, W) or (H, W, 3)
    The photograph's pixels, as for detect_seeds.
annuli : int
    Number of rings of equal point count (1 to 100).
spacing, region, polarity, min_score
    As for detect_seeds.
centre : (float, float) or None
    The head's centre (x, y) in pixels, y up, given to the seed finder and
    to the analysis; each estimates it when None.

Returns
-------
PointsAnalysis
    As analyze_points returns it; ``to_json()`` is the text
    ``whorlan-cli analyze --photo`` prints, byte for byte.

Raises
------
TypeError, ValueError
    As detect_seeds; ValueError also when fewer than 10 seeds are found.

Examples
--------
>>> import numpy as np
>>> k = np.arange(1, 301)
>>> x = 108 + 5 * np.sqrt(k) * np.cos(2 * np.pi * 0.381966 * k)
>>> y = 95 + 5 * np.sqrt(k) * np.sin(2 * np.pi * 0.381966 * k)
>>> rows, columns = np.mgrid[0:210, 0:240] + 0.5
>>> image = np.full((210, 240), 220, dtype=np.uint8)
>>> for cx, cy in zip(x, 210 - y):
...     image[np.hypot(columns - cx, rows - cy) < 2.25] = 60
>>> analysis = whorlan.analyze_photo(image, annuli=3)
>>> analysis.points > 280
True
>>> seeds = whorlan.detect_seeds(image)
>>> analysis == whorlan.analyze_points(np.column_stack([seeds["x"], seeds["y"]]), annuli=3)
True
)doc";

} // namespace

void BindDetect(py::module_& module)
{
    const double minScore = SeedFinderOptions{}.minScore;
    // The package's keyword arguments default to the finder's own.
    module.attr("_DEFAULT_MIN_SCORE") = minScore;
    module.def("detect_seeds", &DetectSeeds, py::arg("image"), py::arg("spacing") = py::none(),
               py::arg("centre") = py::none(), py::arg("region") = py::none(), py::arg("polarity") = "auto",
               py::arg("min_score") = minScore, DETECT_SEEDS_DOC);
    module.def("analyze_photo", &AnalyzePhoto, py::arg("image"), py::arg("annuli") = DEFAULT_ANNULI,
               py::arg("spacing") = py::none(), py::arg("centre") = py::none(), py::arg("region") = py::none(),
               py::arg("polarity") = "auto", py::arg("min_score") = minScore, ANALYZE_PHOTO_DOC);
}
