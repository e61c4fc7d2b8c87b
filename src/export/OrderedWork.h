#pragma once

#include <cstddef>
#include <functional>

// The one worker pool of every sweep (surface plots, phase maps,
// bifurcation diagrams, grown batches): items 0 .. count - 1 shared by up to
// `workers` threads and handed back strictly in order.
//
// `compute(worker, i)` runs on one of the threads, `worker` (0 .. workers - 1)
// naming the thread, so that a caller can give each thread state of its own
// (a pattern engine) made before the work starts. Each item is computed once;
// items are claimed in order, so the item the consumer waits for is always
// under way, and an item must touch nothing another item touches.
// `consume(i)` runs on the calling thread, for each item in turn once it is
// computed, and stops the work by returning false. Results therefore do not
// depend on the number of threads.
//
// An exception from either stops the threads and reaches the caller. If no
// thread can be started (or only one worker is asked for) the items are
// computed on the calling thread as worker 0. Returns false when `consume`
// stopped the work.
//
// Items are claimed `chunk` at a time (at least one): cheap items in larger
// chunks cost fewer locks.
bool RunOrderedWorkers(std::size_t count, int workers, std::size_t chunk,
                       const std::function<void(std::size_t, std::size_t)>& compute,
                       const std::function<bool(std::size_t)>& consume);

// The same for work that needs no state of its own: `compute(i)`.
bool RunOrderedWork(std::size_t count, int jobs, const std::function<void(std::size_t)>& compute,
                    const std::function<bool(std::size_t)>& consume);
