#include "export/ParallelSurfaceSweep.h"

#include "export/SurfaceSweepSettings.h"
#include "model/PatternEngine.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Points handed out at a time. A point costs milliseconds, so small chunks
// keep the threads evenly busy at no measurable cost.
constexpr std::size_t CHUNK_POINTS = 4;

// A worker's engine reuses an angle's trigonometry along its row of radii, so
// a chunk is a whole row where there are rows enough for this many a thread
// to keep the threads evenly busy to the end.
constexpr std::size_t ROWS_PER_THREAD = 8;

// Points the writer lets finish before it is woken to write them.
constexpr std::size_t POINTS_PER_WAKE = 64;

std::size_t ChunkPoints(const SurfaceGrid& grid, std::size_t threads)
{
    if (grid.angles.size() >= ROWS_PER_THREAD * threads && grid.radii.size() > CHUNK_POINTS)
        return grid.radii.size();
    return CHUNK_POINTS;
}

// The work shared by the threads: chunks of points are claimed in sweep
// order, so the chunk the consumer waits for is always being computed.
class CSweepWork
{
public:
    CSweepWork(const SurfaceSweepSettings& sweep, const SurfaceGrid& grid, std::size_t threads)
        : m_sweep(sweep), m_grid(grid), m_nTotal(grid.angles.size() * grid.radii.size()),
          m_nChunkPoints(ChunkPoints(grid, threads)), m_nChunks((m_nTotal + m_nChunkPoints - 1) / m_nChunkPoints),
          m_nChunksPerWake(std::max<std::size_t>(1, POINTS_PER_WAKE / m_nChunkPoints)), m_points(m_nTotal),
          m_done(m_nChunks, 0)
    {}

    std::size_t ChunkCount() const { return m_nChunks; }

    // A worker's loop: claim, compute, publish, until no chunk is left or
    // the consumer has stopped.
    void Work(CPatternEngine& engine)
    {
        const std::size_t radiusCount = m_grid.radii.size();
        while (!m_bStop.load()) {
            const std::size_t chunk = m_nNextChunk.fetch_add(1);
            if (chunk >= m_nChunks)
                return;
            const std::size_t end = std::min(m_nTotal, (chunk + 1) * m_nChunkPoints);
            for (std::size_t i = chunk * m_nChunkPoints; i < end; ++i)
                m_points[i] = ComputeSurfacePoint(engine, m_sweep, m_grid.angles[i / radiusCount],
                                                  m_grid.radii[i % radiusCount], false);
            bool awaited = false;
            {
                const std::lock_guard lock(m_mutex);
                m_done[chunk] = 1;
                awaited = chunk == m_nAwaited;
            }
            if (awaited)
                m_ready.notify_one();
        }
    }

    // Hands the points of every chunk to `consume` in order, waiting for
    // each chunk to be finished.
    bool Consume(const SurfacePointConsumer& consume)
    {
        for (std::size_t chunk = 0; chunk < m_nChunks; ++chunk) {
            {
                std::unique_lock lock(m_mutex);
                // Woken for every chunk, the writer would keep taking a
                // processor from the workers; it waits for a batch instead.
                // Chunks finish out of order, so the batch's last one being
                // done does not make this one done.
                if (m_done[chunk] == 0) {
                    AwaitChunk(lock, std::min(m_nChunks, chunk + m_nChunksPerWake) - 1);
                    AwaitChunk(lock, chunk);
                }
            }
            const std::size_t end = std::min(m_nTotal, (chunk + 1) * m_nChunkPoints);
            for (std::size_t i = chunk * m_nChunkPoints; i < end; ++i) {
                if (!consume(m_points[i]))
                    return false;
            }
        }
        return true;
    }

    void Stop() { m_bStop.store(true); }

private:
    void AwaitChunk(std::unique_lock<std::mutex>& lock, std::size_t chunk)
    {
        m_nAwaited = chunk;
        m_ready.wait(lock, [&] { return m_done[chunk] != 0; });
        m_nAwaited = NONE;
    }

    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    const SurfaceSweepSettings& m_sweep;
    const SurfaceGrid& m_grid;
    const std::size_t m_nTotal;
    const std::size_t m_nChunkPoints;
    const std::size_t m_nChunks;
    const std::size_t m_nChunksPerWake;
    std::vector<SurfacePoint> m_points; // each slot written by one worker, read after its chunk is done
    std::vector<char> m_done; // guarded by m_mutex
    std::size_t m_nAwaited = NONE; // the chunk the writer sleeps on; guarded by m_mutex
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::atomic<std::size_t> m_nNextChunk{0};
    std::atomic<bool> m_bStop{false};
};

// Stops the workers and waits for them, also when the consumer throws.
class CWorkerThreads
{
public:
    explicit CWorkerThreads(CSweepWork& work) : m_work(work) {}
    ~CWorkerThreads()
    {
        m_work.Stop();
        for (std::thread& thread : m_threads)
            thread.join();
    }
    CWorkerThreads(const CWorkerThreads&) = delete;
    CWorkerThreads& operator=(const CWorkerThreads&) = delete;

    // False when the system refuses another thread.
    bool Start(CPatternEngine& engine)
    {
        try {
            m_threads.emplace_back([this, &engine] { m_work.Work(engine); });
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }

    bool Empty() const { return m_threads.empty(); }

private:
    CSweepWork& m_work;
    std::vector<std::thread> m_threads;
};

} // namespace

bool ComputeSurfacePointsInOrder(const SurfaceEngineFactory& makeEngine, const SurfaceSweepSettings& sweep,
                                 const SurfaceGrid& grid, int jobs, const SurfacePointConsumer& consume)
{
    const std::size_t total = grid.angles.size() * grid.radii.size();
    if (total == 0)
        return true;

    const std::size_t workers = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), 1,
                                                        (total + CHUNK_POINTS - 1) / CHUNK_POINTS);
    CSweepWork work(sweep, grid, workers);
    std::vector<std::unique_ptr<CPatternEngine>> engines;
    engines.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i)
        engines.push_back(makeEngine());

    CWorkerThreads threads(work);
    for (const auto& engine : engines) {
        if (!threads.Start(*engine))
            break;
    }
    if (threads.Empty())
        work.Work(*engines.front());
    return work.Consume(consume);
}
