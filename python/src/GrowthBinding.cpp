#include "GrowthBinding.h"

#include "Arguments.h"
#include "PythonDocument.h"
#include "SweepArguments.h"

#include "export/OrderedWork.h"
#include "growth/Bifurcation.h"
#include "growth/GrowthAnalysis.h"
#include "growth/GrowthOutput.h"
#include "growth/GrowthRules.h"
#include "model/InputLimits.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace py = pybind11;

namespace {

constexpr auto SIGNAL_CHECK_INTERVAL = std::chrono::milliseconds(50);

// A refusal as a ValueError, led by the Python argument's name rather than
// the option's ("count: ..." for "--count: ...").
void Refuse(const std::string& problem)
{
    if (problem.empty())
        return;
    // The growth rate's refusal stays "g: ", the keyword's documented name;
    // the package renames it for a caller who wrote G.
    throw std::invalid_argument(problem.rfind("--", 0) == 0 ? problem.substr(2) : problem);
}

py::dict InhibitionDocument(long long count, double gFirst, double gLast, double exponent, long long startCount,
                            double startDivergence)
{
    Refuse(GrowthCountProblem(count, MAX_INHIBITION_COUNT));
    Refuse(StartProblem(startCount, startDivergence, static_cast<int>(count)));
    InhibitionSettings settings;
    settings.count = static_cast<int>(count);
    settings.gFirst = gFirst;
    settings.gLast = gLast;
    settings.exponent = exponent;
    settings.startCount = static_cast<int>(startCount);
    settings.startDivergence = startDivergence;
    Refuse(InhibitionProblem(settings));
    InhibitionRun run;
    PatternAnalysis analysis;
    {
        py::gil_scoped_release release;
        run = RunInhibition(settings);
        analysis = AnalyseGrown(InhibitionPattern(run), GROWN_ANNULI);
    }
    CPythonDocument document;
    WriteInhibitionJson(run, analysis, document);
    return py::dict(document.Result());
}

py::dict DisksDocument(long long count, double start, double end, double slope, double noise, std::uint64_t seed)
{
    Refuse(GrowthCountProblem(count, MAX_DISK_COUNT));
    DiskSettings settings;
    settings.count = static_cast<int>(count);
    settings.startRadius = start;
    settings.endRadius = end;
    settings.slope = slope;
    settings.noise = noise;
    settings.seed = seed;
    Refuse(DiskProblem(settings));
    DiskRun run;
    PatternAnalysis analysis;
    {
        py::gil_scoped_release release;
        run = StackDisks(settings);
        analysis = AnalyseGrown(DiskPattern(run), GROWN_ANNULI);
    }
    CPythonDocument document;
    WriteDiskJson(run, analysis, document);
    return py::dict(document.Result());
}

// Every (G, start) of the given values, G-major: the CSV's figures, as
// arrays (divergence and sd in degrees; m and n 0 where there is no pair;
// whether each run settled).
py::tuple BifurcationPoints(const std::vector<double>& gs, const std::vector<double>& starts, long long count,
                            double exponent, std::optional<long long> jobs)
{
    Refuse(GrowthCountProblem(count, MAX_INHIBITION_COUNT));
    Refuse(ExponentProblem(exponent));
    if (starts.empty() || static_cast<long long>(starts.size()) > MAX_BIFURCATION_STARTS)
        ThrowArgumentError("starts",
                           "between 1 and " + std::to_string(MAX_BIFURCATION_STARTS) + " start divergences are needed");
    for (const double d : starts)
        Refuse(StartProblem(2, d, static_cast<int>(count)));
    for (const double g : gs)
        Refuse(GrowthRateProblem(g));
    if (jobs)
        CheckRange("jobs", *jobs, MIN_SWEEP_JOBS, MAX_SWEEP_JOBS);

    const std::size_t total = gs.size() * starts.size();
    py::array_t<double> figures(std::vector<py::ssize_t>{static_cast<py::ssize_t>(total), 4});
    py::array_t<std::int32_t> pairs(std::vector<py::ssize_t>{static_cast<py::ssize_t>(total), 2});
    py::array_t<bool> settled(std::vector<py::ssize_t>{static_cast<py::ssize_t>(total)});
    double* f = figures.mutable_data();
    std::int32_t* p = pairs.mutable_data();
    bool* s = settled.mutable_data();
    std::vector<BifurcationPoint> points(total);
    bool interrupted = false;
    auto nextCheck = std::chrono::steady_clock::now() + SIGNAL_CHECK_INTERVAL;
    {
        py::gil_scoped_release release;
        RunOrderedWork(
            total, JobCount(jobs),
            [&](std::size_t i) {
                points[i] = ComputeBifurcationPoint(gs[i / starts.size()], starts[i % starts.size()],
                                                    static_cast<int>(count), exponent);
            },
            [&](std::size_t i) {
                const BifurcationPoint& b = points[i];
                f[4 * i] = b.g;
                f[4 * i + 1] = b.start;
                f[4 * i + 2] = b.divergence;
                f[4 * i + 3] = b.sd;
                p[2 * i] = b.pair.m;
                p[2 * i + 1] = b.pair.n;
                s[i] = b.settled;
                const auto now = std::chrono::steady_clock::now();
                if (now < nextCheck)
                    return true;
                nextCheck = now + SIGNAL_CHECK_INTERVAL;
                py::gil_scoped_acquire acquire;
                interrupted = PyErr_CheckSignals() != 0;
                return !interrupted;
            });
    }
    if (interrupted)
        throw py::error_already_set();
    return py::make_tuple(figures, pairs, settled);
}

} // namespace

void BindGrowth(py::module_& module)
{
    module.attr("_PICTURE_SIDES") = py::make_tuple(MIN_GROWTH_PICTURE_SIDE, MAX_GROWTH_PICTURE_SIDE);
    module.def("_inhibition", &InhibitionDocument, py::arg("count"), py::arg("g_first"), py::arg("g_last"),
               py::arg("exponent"), py::arg("start_count"), py::arg("start_divergence"),
               "The JSON document of `whorlan-cli grow inhibition` for these settings.");
    module.def("_disks", &DisksDocument, py::arg("count"), py::arg("start"), py::arg("end"), py::arg("slope"),
               py::arg("noise"), py::arg("seed"), "The JSON document of `whorlan-cli grow disks` for these settings.");
    module.def("_bifurcation_points", &BifurcationPoints, py::arg("gs"), py::arg("starts"), py::arg("count"),
               py::arg("exponent"), py::arg("jobs") = py::none(),
               "The bifurcation sweep's rows for these values of G and starts: (figures, pairs, settled).");
}
