// The Measure window's edit loop without its widgets: one centre of 3000
// moved, from the edit to its analysis shown (undo command, worker thread,
// result handed back to the event loop). Target: 100 ms an edit, so that
// the counts follow the mouse; the counter `target_ms` states it beside
// the measured time for comparison.

#include "MeasureFixtures.h"

#include "ui/measure/MeasureDocument.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr double TARGET_MS = 100.0;

void BM_MeasureEdit(benchmark::State& state)
{
    CMeasureDocument document;
    document.Reset(VogelSpiral(static_cast<int>(state.range(0))), nullptr);
    if (!WaitForCurrentAnalysis(document)) {
        state.SkipWithError("the first analysis never came");
        return;
    }
    const int index = static_cast<int>(state.range(0)) / 2;
    double step = 0.01;
    for (auto _ : state) {
        const PlanePoint at = document.Points()[static_cast<std::size_t>(index)].at;
        document.MovePoint(index, {at.x + step, at.y});
        step = -step; // to and fro, so that the pattern stays the same
        if (!WaitForCurrentAnalysis(document)) {
            state.SkipWithError("an analysis never came");
            return;
        }
        benchmark::DoNotOptimize(document.Analysis());
    }
    state.counters["target_ms"] = TARGET_MS;
    state.counters["points"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_MeasureEdit)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The document hands results back through the event loop.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
