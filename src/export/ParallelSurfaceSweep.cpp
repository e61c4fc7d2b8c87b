#include "export/ParallelSurfaceSweep.h"

#include "export/OrderedWork.h"
#include "export/SurfaceSweepSettings.h"
#include "model/PatternEngine.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Points claimed at a time. A point costs milliseconds, so small chunks keep
// the threads evenly busy at no measurable cost.
constexpr std::size_t CHUNK_POINTS = 4;

// A worker's engine reuses an angle's trigonometry along its row of radii,
// so a chunk is a whole row where there are rows enough for this many a
// thread to keep the threads evenly busy to the end.
constexpr std::size_t ROWS_PER_THREAD = 8;

std::size_t ChunkPoints(const SurfaceGrid& grid, std::size_t threads)
{
    if (grid.angles.size() >= ROWS_PER_THREAD * threads && grid.radii.size() > CHUNK_POINTS)
        return grid.radii.size();
    return CHUNK_POINTS;
}

} // namespace

bool ComputeSurfacePointsInOrder(const SurfaceEngineFactory& makeEngine, const SurfaceSweepSettings& sweep,
                                 const SurfaceGrid& grid, int jobs, const SurfacePointConsumer& consume)
{
    const std::size_t radiusCount = grid.radii.size();
    const std::size_t total = grid.angles.size() * radiusCount;
    if (total == 0)
        return true;

    // Engines are made here, before any thread runs, so running out of
    // memory reaches the caller with nothing to stop.
    const std::size_t workers = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), 1, total);
    std::vector<std::unique_ptr<CPatternEngine>> engines;
    engines.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i)
        engines.push_back(makeEngine());

    std::vector<SurfacePoint> points(total); // each slot written by one worker, read once it is done
    return RunOrderedWorkers(
        total, static_cast<int>(workers), ChunkPoints(grid, workers),
        [&](std::size_t worker, std::size_t i) {
            points[i] = ComputeSurfacePoint(*engines[worker], sweep, grid.angles[i / radiusCount],
                                            grid.radii[i % radiusCount], false);
        },
        [&](std::size_t i) { return consume(points[i]); });
}
