#include "export/ParallelSurfaceSweep.h"

#include "export/OrderedWork.h"
#include "export/SurfaceSweepSettings.h"
#include "model/PatternEngine.h"

#include <algorithm>
#include <memory>
#include <vector>

bool ComputeSurfacePointsInOrder(const SurfaceEngineFactory& makeEngine, const SurfaceSweepSettings& sweep,
                                 const SurfaceGrid& grid, int jobs, const SurfacePointConsumer& consume)
{
    const std::size_t radiusCount = grid.radii.size();
    const std::size_t total = grid.angles.size() * radiusCount;
    if (total == 0)
        return true;

    // Engines are made here, before any thread runs, so running out of
    // memory reaches the caller with nothing to stop. A worker's engine
    // reuses an angle's trigonometry along a row of radii: the points are
    // claimed in sweep order, so a worker mostly meets the angle it met last.
    const std::size_t workers = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), 1, total);
    std::vector<std::unique_ptr<CPatternEngine>> engines;
    engines.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i)
        engines.push_back(makeEngine());

    std::vector<SurfacePoint> points(total); // each slot written by one worker, read once it is done
    return RunOrderedWorkers(
        total, static_cast<int>(workers),
        [&](std::size_t worker, std::size_t i) {
            points[i] = ComputeSurfacePoint(*engines[worker], sweep, grid.angles[i / radiusCount],
                                            grid.radii[i % radiusCount], false);
        },
        [&](std::size_t i) { return consume(points[i]); });
}
