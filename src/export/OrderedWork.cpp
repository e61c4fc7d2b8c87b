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

class COrderedWork
{
public:
    COrderedWork(std::size_t count, const std::function<void(std::size_t, std::size_t)>& compute)
        : m_compute(compute), m_done(count, 0), m_nCount(count)
    {}

    void Work(std::size_t worker)
    {
        while (!m_bStop.load()) {
            const std::size_t i = m_nNext.fetch_add(1);
            if (i >= m_nCount)
                return;
            try {
                m_compute(worker, i);
            } catch (...) {
                const std::lock_guard lock(m_mutex);
                if (!m_error)
                    m_error = std::current_exception();
                m_bStop.store(true);
                m_ready.notify_all();
                return;
            }
            const std::lock_guard lock(m_mutex);
            m_done[i] = 1;
            if (i == m_nAwaited)
                m_ready.notify_all();
        }
    }

    bool Consume(const std::function<bool(std::size_t)>& consume)
    {
        for (std::size_t i = 0; i < m_nCount; ++i) {
            {
                std::unique_lock lock(m_mutex);
                m_nAwaited = i;
                m_ready.wait(lock, [&] { return m_done[i] != 0 || m_error; });
                if (m_error)
                    return true;
            }
            if (!consume(i)) {
                Stop();
                return false;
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
    const std::function<void(std::size_t, std::size_t)>& m_compute;
    std::vector<char> m_done; // guarded by m_mutex
    const std::size_t m_nCount;
    std::size_t m_nAwaited = 0; // guarded by m_mutex
    std::atomic<std::size_t> m_nNext{0};
    std::atomic<bool> m_bStop{false};
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::exception_ptr m_error; // guarded by m_mutex
};

} // namespace

bool RunOrderedWorkers(std::size_t count, int workers, const std::function<void(std::size_t, std::size_t)>& compute,
                       const std::function<bool(std::size_t)>& consume)
{
    if (count == 0)
        return true;
    const std::size_t wanted = std::min<std::size_t>(static_cast<std::size_t>(std::max(workers, 1)), count);
    COrderedWork work(count, compute);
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
        count, jobs, [&compute](std::size_t, std::size_t i) { compute(i); }, consume);
}
