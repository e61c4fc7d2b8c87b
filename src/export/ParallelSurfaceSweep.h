#pragma once

#include "export/SurfaceGrid.h"
#include "export/SurfacePoint.h"

#include <functional>
#include <memory>

class CPatternEngine;
struct SurfaceSweepSettings;

// Makes the engine of one worker thread: a copy of the engine the sweep
// starts from.
using SurfaceEngineFactory = std::function<std::unique_ptr<CPatternEngine>()>;

// Takes the points in sweep order; returning false stops the sweep.
using SurfacePointConsumer = std::function<bool(const SurfacePoint&)>;

// Computes every point of `grid` (angle-major) on up to `jobs` worker
// threads of the sweeps' pool (see RunOrderedWorkers), each with its own
// engine from `makeEngine`, and hands the points to `consume` on the calling
// thread, strictly in sweep order. A pattern depends only on its two
// separations and the sweep's frame, so any thread may compute any point;
// the one thing that links successive points, the carried distance of the
// maximum density, is left to the consumer (see CSurfaceRecordMaker).
// Nobody sees the workers' engines, so their density tables are not filled:
// the points' figures alone are worked out.
//
// The engines are made on the calling thread before any work starts, so an
// allocation failure reaches the caller as an exception with no thread
// running. If no thread can be started the points are computed on the
// calling thread. Returns false when `consume` refused a point.
bool ComputeSurfacePointsInOrder(const SurfaceEngineFactory& makeEngine, const SurfaceSweepSettings& sweep,
                                 const SurfaceGrid& grid, int jobs, const SurfacePointConsumer& consume);
