// Timing of the pattern analysis at the largest pattern (1500 loci), the
// neighbour search against the full scan it replaces, and the phase map's
// grid points per second beside the surface plot's.

#include "PatternFixtures.h"
#include "ReferenceNeighbours.h"
#include "TestView.h"
#include "analysis/NeighbourSearch.h"
#include "analysis/PatternAnalysis.h"
#include "analysis/PhaseMap.h"
#include "export/SurfacePlotSettings.h"
#include "export/SurfacePoint.h"
#include "export/SurfaceSweepSettings.h"
#include "model/PatternEngine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A view large enough that placement stops at the 1500-locus cap.
std::unique_ptr<CTestView> FullPattern(bool arithmetic, double angle, double radius)
{
    return MakeLaidOutPattern(arithmetic, angle, radius, arithmetic ? 1920 : 100000, arithmetic ? 1080 : 100000);
}

// Arguments: 0 arithmetic step 0.2, 1 arithmetic step 0.1, 2 geometric
// ratio 0.01, the smallest (1199 loci in a 100000-pixel view), all at
// 0.381966; 3 arithmetic step 0.2 at 2/5, whose five straight arms put the
// second neighbour far beyond the first (the slow end of the search).
std::unique_ptr<CTestView> Case(const benchmark::State& state)
{
    switch (state.range(0)) {
    case 0:
        return FullPattern(true, 0.381966, 0.2);
    case 1:
        return FullPattern(true, 0.381966, 0.1);
    case 3:
        return FullPattern(true, 0.4, 0.2);
    default:
        return FullPattern(false, 0.381966, 0.01);
    }
}

void BM_AnalysePattern(benchmark::State& state)
{
    const auto model = Case(state);
    for (auto _ : state) {
        const PatternAnalysis a = AnalysePattern(*model, DEFAULT_ANNULI);
        benchmark::DoNotOptimize(a.annuli.back().summary.pair);
    }
    state.counters["loci"] = model->m_nLoci;
}
BENCHMARK(BM_AnalysePattern)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_NeighbourSearch(benchmark::State& state)
{
    const auto model = Case(state);
    for (auto _ : state) {
        const auto pairs = FindNeighbourPairs(model->m_loci, model->m_nLoci, model->m_dTwoPi);
        benchmark::DoNotOptimize(pairs.back().across);
    }
    state.counters["loci"] = model->m_nLoci;
}
BENCHMARK(BM_NeighbourSearch)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_NeighbourFullScan(benchmark::State& state)
{
    const auto model = Case(state);
    for (auto _ : state) {
        const auto pairs = ReferenceNeighbourPairs(model->m_loci, model->m_nLoci, model->m_dTwoPi);
        benchmark::DoNotOptimize(pairs.back().across);
    }
    state.counters["loci"] = model->m_nLoci;
}
BENCHMARK(BM_NeighbourFullScan)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// One grid point of each sweep, on one thread, in the default 627 x 479
// view over the golden-angle region.
SurfaceSweepSettings Sweep(int quantity)
{
    SurfaceSweepSettings sweep;
    sweep.frame = PhaseMapFrame(false, 627, 479);
    sweep.quantity = quantity;
    return sweep;
}

void BM_PhaseMapPoint(benchmark::State& state)
{
    const auto engine = std::make_unique<CPatternEngine>();
    const PatternInputs frame = PhaseMapFrame(false, 627, 479);
    int k = 0;
    for (auto _ : state) {
        const PhasePoint p = ComputePhasePoint(*engine, frame, 0.36 + 0.0004 * (k % 100), 0.01 + 0.002 * (k % 37), 5);
        benchmark::DoNotOptimize(p.pair);
        ++k;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhaseMapPoint)->Unit(benchmark::kMillisecond);

void BM_SurfacePoint(benchmark::State& state)
{
    const auto engine = std::make_unique<CPatternEngine>();
    const SurfaceSweepSettings sweep = Sweep(static_cast<int>(state.range(0)));
    int k = 0;
    for (auto _ : state) {
        const SurfacePoint p = ComputeSurfacePoint(*engine, sweep, 0.36 + 0.0004 * (k % 100), 0.01 + 0.002 * (k % 37));
        benchmark::DoNotOptimize(p.maxDensity);
        ++k;
    }
    state.SetItemsProcessed(state.iterations());
}
// Quantity 0 samples the density; quantity 2 (sequence interval) does not.
BENCHMARK(BM_SurfacePoint)->Arg(PLOT_MAX_DENSITY)->Arg(PLOT_SEQUENCE_INTERVAL)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
