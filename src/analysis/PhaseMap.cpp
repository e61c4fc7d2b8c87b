#include "analysis/PhaseMap.h"

#include "analysis/PatternAnalysis.h"
#include "export/OrderedWork.h"
#include "model/PatternEngine.h"
#include "model/StillPattern.h"

#include <algorithm>
#include <chrono>
#include <memory>

PatternInputs PhaseMapFrame(bool arithmetic, int width, int height)
{
    StillPatternSettings view;
    view.arithmetic = arithmetic;
    view.width = width;
    view.height = height;
    return StillPatternInputs(view);
}

PhasePoint ComputePhasePoint(CPatternEngine& engine, const PatternInputs& frame, double angle, double radius,
                             int annuli)
{
    engine.Compute(InputsInFrame(frame, angle, radius));
    const PatternAnalysis analysis = AnalysePattern(engine, annuli);

    PhasePoint point;
    point.angle = angle;
    point.radius = radius;
    if (!analysis.annuli.empty()) {
        point.pair = analysis.annuli.back().summary.pair;
        point.share = analysis.annuli.back().summary.share;
    }
    return point;
}

namespace {

constexpr auto PROGRESS_INTERVAL = std::chrono::milliseconds(100);

} // namespace

std::vector<PhasePoint> ComputePhaseMap(const PatternInputs& frame, const std::vector<double>& angles,
                                        const std::vector<double>& radii, int annuli, int jobs,
                                        const PhaseProgress& progress)
{
    const std::size_t total = angles.size() * radii.size();
    std::vector<PhasePoint> points(total);
    if (total == 0) {
        if (progress)
            progress(0);
        return points;
    }

    // Engines are made here, before any thread runs, so running out of
    // memory reaches the caller with nothing to stop.
    const std::size_t wanted = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), 1, total);
    std::vector<std::unique_ptr<CPatternEngine>> engines;
    for (std::size_t i = 0; i < wanted; ++i)
        engines.push_back(std::make_unique<CPatternEngine>());

    auto reported = std::chrono::steady_clock::now();
    RunOrderedWorkers(
        total, static_cast<int>(wanted), 1,
        [&](std::size_t worker, std::size_t i) {
            points[i] =
                ComputePhasePoint(*engines[worker], frame, angles[i / radii.size()], radii[i % radii.size()], annuli);
        },
        [&](std::size_t i) {
            if (progress) {
                const auto now = std::chrono::steady_clock::now();
                if (now - reported >= PROGRESS_INTERVAL) {
                    reported = now;
                    progress(i + 1);
                }
            }
            return true;
        });
    if (progress)
        progress(total);
    return points;
}
