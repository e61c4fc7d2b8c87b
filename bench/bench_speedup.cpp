// The program's circle sizing and density sampling against the
// straightforward scans they replace, on the same 1500-locus patterns; the
// cost of one whole animated frame of a 1920 x 1080 view; and one point of
// the README's surface-plot grid as the sweep computes it against the same
// point computed on its own.
//
// Prints Google Benchmark's table, then the pairs side by side with their
// ratio, then one line:
//   speedup: circle-sizing Nx, density Mx, frame F ms (Rx clear+compute),
//            sweep point Px, cli-start Sx hello
// (N and M are medians over the patterns; F is the frame's time and R the
// frame over its floor, clearing the image and computing the pattern alone,
// taken in turn in one loop (processor time); P is a grid point alone, with
// all its trigonometry and every density worked out, over a grid point in
// the sweep, where the angle work of the previous radius is reused and only
// the densities that can hold the maximum are; S is a whole run of
// `whorlan-cli loci` at 1500 loci over a hello-world's, the median of paired
// runs, see CliStart.h.)

#include "CliStart.h"
#include "PatternFixtures.h"
#include "ReferencePattern.h"
#include "TestView.h"
#include "export/SurfaceGrid.h"
#include "export/SurfacePoint.h"
#include "export/SurfaceSweepSettings.h"
#include "render/DrawingResources.h"
#include "render/PatternPlot.h"
#include "render/qt/QtDrawSurface.h"
#include "render/qt/VectorState.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Angle
{
    const char* name;
    double fraction;
};

const Angle ANGLES[] = {{"golden", 0.381966}, {"half", 0.5}, {"0.4142", 0.4142}, {"2/7", 2.0 / 7.0}, {"zero", 0.0}};

// A 1500-locus pattern: arithmetic steps of 0.1 pixel in a 1920 x 1080 view;
// geometric growth of 1 % needs a view about two million pixels wide before
// the cap, not the window, ends the spiral.
std::unique_ptr<CTestView> Pattern(bool arithmetic, double angle)
{
    return MakeLaidOutPattern(arithmetic, angle, arithmetic ? 0.1 : 0.01, arithmetic ? 1920 : 2100000, 1080);
}

// The figures of the computations start from clean vector registers, as
// the programs' own computations do (see ClearUpperVectorState).
void ClearUpperHalves()
{
    ClearUpperVectorState();
}

void CircleSizing(benchmark::State& state, bool arithmetic, double angle, bool fast)
{
    auto m = Pattern(arithmetic, angle);
    if (m->m_nLoci != MAX_LOCI)
        state.SkipWithError("pattern is not at the locus cap");
    ClearUpperHalves();
    for (auto _ : state) {
        if (fast)
            m->LimitCircleRadii();
        else
            ReferenceLimitCircleRadii(*m);
        benchmark::DoNotOptimize(m->m_loci[MAX_LOCI - 1].radius);
    }
}

void Density(benchmark::State& state, bool arithmetic, double angle, bool fast)
{
    auto m = Pattern(arithmetic, angle);
    const double low = m->m_loci[0].distance;
    const double high = m->m_loci[m->m_nLoci - 1].distance;
    ClearUpperHalves();
    for (auto _ : state) {
        if (fast)
            m->SampleDensity(low, high, 1000);
        else
            ReferenceSampleDensity(*m, low, high, 1000);
        benchmark::DoNotOptimize(m->m_dMaxDensity);
    }
}

// An animated 1920 x 1080 view with the default display: circles, bonds,
// slider strip and density graph.
struct AnimatedView
{
    std::unique_ptr<CTestView> m = std::make_unique<CTestView>();
    QImage image{1920, 1080, QImage::Format_RGB32};
    int position = 0;

    AnimatedView()
    {
        m->m_bArithmeticRadius = true;
        m->m_dRadiusLow = 0.1;
        const ViewLayout layout = m->ApplyLayout(1920, 1080);
        m->m_nSliderRange = layout.sliderRange;
    }

    // The angle thumb moves and the pattern is recomputed, after the
    // vector state is cleared as the view's paint handler clears it.
    void Step()
    {
        ClearUpperHalves();
        m->m_nAngleSliderPos = position;
        position = (position + 7) % m->m_nSliderRange;
        m->ComputeLoci();
    }
};

// One animated repaint: the angle thumb moves, the pattern is recomputed,
// the density resampled, and everything painted into the off-screen image.
void Frame(benchmark::State& state)
{
    static const CDrawingResources resources;
    AnimatedView view;
    for (auto _ : state) {
        view.Step();
        QPainter painter(&view.image);
        CQtDrawSurface surface(painter);
        PaintPatternPlot(surface, *view.m, *view.m, resources, nullptr);
    }
    state.counters["loci"] = view.m->m_nLoci;
}

// What no frame can go below: the same recomputation and one clearing of the
// image.
void ClearAndCompute(AnimatedView& view)
{
    view.Step();
    view.image.fill(0xffffffffu);
    benchmark::ClobberMemory();
}

void FrameFloor(benchmark::State& state)
{
    AnimatedView view;
    for (auto _ : state)
        ClearAndCompute(view);
    state.counters["loci"] = view.m->m_nLoci;
}

double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The frame over its floor, the two taken in turn within every iteration so
// that both see the same machine (other work on it, its memory traffic).
// Processor time of this thread: time spent waiting for a processor counts
// for neither.
void FramePaired(benchmark::State& state)
{
    static const CDrawingResources resources;
    AnimatedView floor;
    AnimatedView frame;
    double floorSeconds = 0.0;
    double frameSeconds = 0.0;
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        ClearAndCompute(floor);
        const double t1 = ThreadSeconds();
        frame.Step();
        {
            QPainter painter(&frame.image);
            CQtDrawSurface surface(painter);
            PaintPatternPlot(surface, *frame.m, *frame.m, resources, nullptr);
        }
        const double t2 = ThreadSeconds();
        floorSeconds += t1 - t0;
        frameSeconds += t2 - t1;
    }
    state.counters["ratio"] = floorSeconds > 0.0 ? frameSeconds / floorSeconds : 0.0;
}

// The grid of the README's surface-plot figure: 40 x 40 points of
// arithmetic 1500-locus patterns in a 1920 x 1080 view, angle 0..1, radius
// 0.1..0.2 pixels, maximum density from 200 samples.
struct ReadmeGrid
{
    SurfaceGrid grid{SweepAxisValues(0.0, 1.0, 40), SweepAxisValues(0.1, 0.2, 40)};
    std::unique_ptr<CTestView> start = std::make_unique<CTestView>();

    ReadmeGrid()
    {
        start->m_bArithmeticRadius = true;
        start->m_dRadiusLow = 0.1;
        start->m_dRadiusHigh = 0.2;
        const ViewLayout layout = start->ApplyLayout(1920, 1080);
        start->m_nSliderRange = layout.sliderRange;
        start->ComputeLoci();
    }
};

// One grid point per iteration, cycling over the grid. In the sweep the
// points come angle-major and only the maximum density is sought; alone,
// they come radius-major, so that every point has a new angle, and the
// whole density table is filled.
void SweepPoint(benchmark::State& state, bool inSweep)
{
    static const ReadmeGrid readme;
    auto m = std::make_unique<CPatternEngine>(*readme.start);
    SurfaceSweepSettings sweep;
    sweep.frame = readme.start->PatternFrame();
    sweep.samples = readme.start->m_nDensitySamples;
    const std::size_t n = readme.grid.angles.size();
    std::size_t i = 0;
    ClearUpperHalves();
    for (auto _ : state) {
        const std::size_t major = i / n;
        const std::size_t minor = i % n;
        const SurfacePoint point =
            inSweep ? ComputeSurfacePoint(*m, sweep, readme.grid.angles[major], readme.grid.radii[minor], false)
                    : ComputeSurfacePoint(*m, sweep, readme.grid.angles[minor], readme.grid.radii[major], true);
        benchmark::DoNotOptimize(point.maxDensity);
        i = (i + 1) % (n * n);
    }
}

// ComputeLoci at 1500 loci when the angle step changes at every call
// against when only the radius does (the radius slider, its animation).
void Placement(benchmark::State& state, bool radiusOnly)
{
    auto m = Pattern(true, 0.381966);
    PatternInputs inputs = m->Inputs();
    int i = 0;
    ClearUpperHalves();
    for (auto _ : state) {
        if (radiusOnly)
            inputs.radiusStep = (i++ & 1) ? 0.1 : 0.11;
        else
            inputs.angleStep = AngleStepOfFraction((i++ & 1) ? 0.381966 : 0.381967);
        m->Compute(inputs);
        benchmark::DoNotOptimize(m->m_loci[MAX_LOCI - 1].radius);
    }
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Collects each benchmark's real time per iteration while the console
// reporter prints as usual; with --benchmark_repetitions the median of the
// repetitions is taken.
class CollectingReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> seconds;
    std::map<std::string, double> ratios; // the "ratio" counter, where set

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                std::vector<double>& times = m_times[run.benchmark_name()];
                times.push_back(run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
                seconds[run.benchmark_name()] = Median(times);
                if (const auto counter = run.counters.find("ratio"); counter != run.counters.end()) {
                    std::vector<double>& values = m_ratios[run.benchmark_name()];
                    values.push_back(counter->second.value);
                    ratios[run.benchmark_name()] = Median(values);
                }
            }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::map<std::string, std::vector<double>> m_times;
    std::map<std::string, std::vector<double>> m_ratios;
};

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);

    for (const bool arithmetic : {true, false}) {
        for (const Angle& angle : ANGLES) {
            const std::string pattern = std::string(arithmetic ? "arithmetic/" : "geometric/") + angle.name;
            for (const bool fast : {false, true}) {
                const std::string kind = fast ? "/fast" : "/reference";
                benchmark::RegisterBenchmark(("CircleSizing/" + pattern + kind).c_str(), CircleSizing, arithmetic,
                                             angle.fraction, fast)
                    ->Unit(benchmark::kMicrosecond);
                benchmark::RegisterBenchmark(("Density/" + pattern + kind).c_str(), Density, arithmetic, angle.fraction,
                                             fast)
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
    benchmark::RegisterBenchmark("Frame/1920x1080/density", Frame)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Frame/1920x1080/clear+compute", FrameFloor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Frame/1920x1080/paired", FramePaired)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SweepPoint/readme-grid/alone", SweepPoint, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("SweepPoint/readme-grid/in-sweep", SweepPoint, true)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ComputeLoci/1500/new-angle", Placement, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ComputeLoci/1500/radius-only", Placement, true)->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::vector<double> circleRatios;
    std::vector<double> densityRatios;
    std::printf("\n%-38s %14s %14s %9s\n", "pattern", "reference us", "fast us", "ratio");
    for (const char* kind : {"CircleSizing", "Density"}) {
        for (const bool arithmetic : {true, false}) {
            for (const Angle& angle : ANGLES) {
                const std::string name = std::string(kind) + (arithmetic ? "/arithmetic/" : "/geometric/") + angle.name;
                const auto ref = reporter.seconds.find(name + "/reference");
                const auto fast = reporter.seconds.find(name + "/fast");
                if (ref == reporter.seconds.end() || fast == reporter.seconds.end())
                    continue;
                const double ratio = ref->second / fast->second;
                (std::string(kind) == "Density" ? densityRatios : circleRatios).push_back(ratio);
                std::printf("%-38s %14.1f %14.1f %8.1fx\n", name.c_str(), ref->second * 1e6, fast->second * 1e6, ratio);
            }
        }
    }
    // What the sweep and the radius slider reuse: the same work done from
    // scratch against reused.
    const auto ratio = [&reporter](const std::string& scratch, const std::string& reused) {
        const auto a = reporter.seconds.find(scratch);
        const auto b = reporter.seconds.find(reused);
        if (a == reporter.seconds.end() || b == reporter.seconds.end())
            return 0.0;
        std::printf("%-38s %14.1f %14.1f %8.2fx\n", reused.c_str(), a->second * 1e6, b->second * 1e6,
                    a->second / b->second);
        return a->second / b->second;
    };
    std::printf("\n%-38s %14s %14s %9s\n", "reused", "scratch us", "reused us", "ratio");
    const double sweepPoint = ratio("SweepPoint/readme-grid/alone", "SweepPoint/readme-grid/in-sweep");
    ratio("ComputeLoci/1500/new-angle", "ComputeLoci/1500/radius-only");

    const auto frame = reporter.seconds.find("Frame/1920x1080/density");
    const auto floor = reporter.seconds.find("Frame/1920x1080/clear+compute");
    const auto paired = reporter.ratios.find("Frame/1920x1080/paired");
    const double frameMs = frame == reporter.seconds.end() ? 0.0 : frame->second * 1e3;
    const double frameRatio = paired == reporter.ratios.end() ? 0.0 : paired->second;
    if (frame != reporter.seconds.end() && floor != reporter.seconds.end())
        std::printf("\n%-38s %14s %14s %9s\n%-38s %14.1f %14.1f %8.2fx\n", "frame", "floor us", "frame us", "paired",
                    "Frame/1920x1080/density", floor->second * 1e6, frame->second * 1e6, frameRatio);
    const CliStartRatios cliStart = CliStartRatio(41);
    std::printf("\nwhorlan-cli loci at 1500 loci over a hello-world: wall %.2fx, processor time %.2fx\n", cliStart.wall,
                cliStart.cpu);
    std::printf(
        "\nspeedup: circle-sizing %.1fx, density %.1fx, frame %.2f ms (%.2fx clear+compute), sweep point %.2fx, "
        "cli-start %.1fx hello\n",
        Median(circleRatios), Median(densityRatios), frameMs, frameRatio, sweepPoint, cliStart.wall);
    return 0;
}
