// Timing of the model's per-frame work at its largest: a 1500-locus pattern
// and a 1000-sample density run.

#include "PatternFixtures.h"
#include "TestView.h"
#include "model/PatternDensity.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// An arithmetic pattern (0.1 pixels a step) in a view large enough that
// placement stops at the 1500-locus cap rather than at the stop distance.
std::unique_ptr<CTestView> FullPattern(double angleFraction)
{
    return MakeLaidOutPattern(true, angleFraction, 0.1, 1920, 1080);
}

void BM_ComputeLoci(benchmark::State& state)
{
    auto model = FullPattern(0.381966);
    for (auto _ : state) {
        model->ComputeLoci();
        benchmark::DoNotOptimize(model->m_loci[model->m_nLoci - 1].radius);
    }
    state.counters["loci"] = model->m_nLoci;
}
BENCHMARK(BM_ComputeLoci)->Unit(benchmark::kMillisecond);

// The radius slider or its animation: the angle step stays, so placement
// reuses its angles, sines, cosines and sectors.
void BM_ComputeLoci_RadiusOnly(benchmark::State& state)
{
    auto model = FullPattern(0.381966);
    int i = 0;
    for (auto _ : state) {
        model->m_dPointRadius = (i++ & 1) ? 0.1 : 0.11;
        model->ComputeLoci();
        benchmark::DoNotOptimize(model->m_loci[model->m_nLoci - 1].radius);
    }
    state.counters["loci"] = model->m_nLoci;
}
BENCHMARK(BM_ComputeLoci_RadiusOnly)->Unit(benchmark::kMillisecond);

// The angle slider: every call has a new angle step and all of it to do.
void BM_ComputeLoci_NewAngle(benchmark::State& state)
{
    auto model = FullPattern(0.381966);
    int i = 0;
    for (auto _ : state) {
        model->m_dPointAngle = (i++ & 1) ? 0.381966 : 0.381967;
        model->ComputeLoci();
        benchmark::DoNotOptimize(model->m_loci[model->m_nLoci - 1].radius);
    }
    state.counters["loci"] = model->m_nLoci;
}
BENCHMARK(BM_ComputeLoci_NewAngle)->Unit(benchmark::kMillisecond);

void BM_SampleDensity(benchmark::State& state)
{
    auto model = FullPattern(0.381966);
    for (auto _ : state) {
        SamplePatternDensity(*model, 1000);
        benchmark::DoNotOptimize(model->m_dMaxDensity);
    }
    state.counters["loci"] = model->m_nLoci;
}
BENCHMARK(BM_SampleDensity)->Unit(benchmark::kMillisecond);

// The export's sampling: only the maximum and its distance.
void BM_SampleMaxDensity(benchmark::State& state)
{
    auto model = FullPattern(0.381966);
    for (auto _ : state) {
        SamplePatternMaxDensity(*model, 1000);
        benchmark::DoNotOptimize(model->m_dMaxDensity);
    }
    state.counters["loci"] = model->m_nLoci;
}
BENCHMARK(BM_SampleMaxDensity)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
