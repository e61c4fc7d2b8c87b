#include "export/OrderedWork.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Items the consumer lets finish before it is woken to take them: woken for
// every item, it would keep taking a processor from the workers.
constexpr std::size_t ITEMS_PER_WAKE = 64;

// Items are claimed and finished a chunk at a time, so that cheap items do
// not cost a lock each.
class COrderedWork
{
public:
    COrderedWork(std::size_t count, std::size_t chunk, const std::function<void(std::size_t, std::size_t)>& compute)
        : m_compute(compute), m_nCount(count), m_nChunk(std::max<std::size_t>(chunk, 1)),
          m_nChunks((count + m_nChunk - 1) / m_nChunk),
          m_nChunksPerWake(std::max<std::size_t>(1, ITEMS_PER_WAKE / m_nChunk)), m_done(m_nChunks, 0)
    {}

    void Work(std::size_t worker)
    {
        while (!m_bStop.load()) {
            const std::size_t chunk = m_nNext.fetch_add(1);
            if (chunk >= m_nChunks)
                return;
            try {
                const std::size_t end = std::min(m_nCount, (chunk + 1) * m_nChunk);
                for (std::size_t i = chunk * m_nChunk; i < end; ++i)
                    m_compute(worker, i);
            } catch (...) {
                const std::lock_guard lock(m_mutex);
                if (!m_error)
                    m_error = std::current_exception();
                m_bStop.store(true);
                m_ready.notify_all();
                return;
            }
            bool awaited = false;
            {
                const std::lock_guard lock(m_mutex);
                m_done[chunk] = 1;
                awaited = chunk == m_nAwaited;
            }
            if (awaited)
                m_ready.notify_all();
        }
    }

    // False when `consume` stopped the work; true also when a worker failed
    // (see Rethrow).
    bool Consume(const std::function<bool(std::size_t)>& consume)
    {
        for (std::size_t chunk = 0; chunk < m_nChunks; ++chunk) {
            {
                std::unique_lock lock(m_mutex);
                // Chunks finish out of order, so the batch's last one being
                // done does not make this one done.
                if (m_done[chunk] == 0) {
                    if (!Await(lock, std::min(m_nChunks, chunk + m_nChunksPerWake) - 1) || !Await(lock, chunk))
                        return true;
                }
            }
            const std::size_t end = std::min(m_nCount, (chunk + 1) * m_nChunk);
            for (std::size_t i = chunk * m_nChunk; i < end; ++i) {
                if (!consume(i)) {
                    Stop();
                    return false;
                }
            }
        }
        return true;
    }

    void Stop() { m_bStop.store(true); }

    void Rethrow()
    {
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    // Waits until `chunk` is done; false when a worker failed instead.
    bool Await(std::unique_lock<std::mutex>& lock, std::size_t chunk)
    {
        m_nAwaited = chunk;
        m_ready.wait(lock, [&] { return m_done[chunk] != 0 || m_error; });
        m_nAwaited = NONE;
        return !m_error;
    }

    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    const std::function<void(std::size_t, std::size_t)>& m_compute;
    const std::size_t m_nCount;
    const std::size_t m_nChunk;
    const std::size_t m_nChunks;
    const std::size_t m_nChunksPerWake;
    std::vector<char> m_done; // per chunk, guarded by m_mutex
    std::size_t m_nAwaited = NONE; // the chunk the consumer sleeps on; guarded by m_mutex
    std::atomic<std::size_t> m_nNext{0};
    std::atomic<bool> m_bStop{false};
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::exception_ptr m_error; // guarded by m_mutex
};

} // namespace

bool RunOrderedWorkers(std::size_t count, int workers, std::size_t chunk,
                       const std::function<void(std::size_t, std::size_t)>& compute,
                       const std::function<bool(std::size_t)>& consume)
{
    if (count == 0)
        return true;
    const std::size_t wanted = std::min<std::size_t>(static_cast<std::size_t>(std::max(workers, 1)), count);
    COrderedWork work(count, chunk, compute);
    std::vector<std::thread> threads;
    if (wanted > 1) {
        for (std::size_t t = 0; t < wanted; ++t) {
            try {
                threads.emplace_back([&work, t] { work.Work(t); });
            } catch (const std::system_error&) {
                break;
            }
        }
    }
    if (threads.empty()) {
        for (std::size_t i = 0; i < count; ++i) {
            compute(0, i);
            if (!consume(i))
                return false;
        }
        return true;
    }
    bool finished = false;
    try {
        finished = work.Consume(consume);
    } catch (...) {
        work.Stop();
        for (std::thread& thread : threads)
            thread.join();
        throw;
    }
    work.Stop();
    for (std::thread& thread : threads)
        thread.join();
    work.Rethrow();
    return finished;
}

bool RunOrderedWork(std::size_t count, int jobs, const std::function<void(std::size_t)>& compute,
                    const std::function<bool(std::size_t)>& consume)
{
    return RunOrderedWorkers(
        count, jobs, 1, [&compute](std::size_t, std::size_t i) { compute(i); }, consume);
}
