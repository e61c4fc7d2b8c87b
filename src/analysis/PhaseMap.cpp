#include "analysis/PhaseMap.h"

#include "analysis/PatternAnalysis.h"
#include "model/PatternEngine.h"
#include "model/StillPattern.h"
#include "model/StoredTwoPi.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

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
    PatternInputs inputs = frame;
    inputs.angleStep = AngleStepOfFraction(angle);
    inputs.radiusStep = radius;
    engine.Compute(inputs);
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

class CPhaseWork
{
public:
    CPhaseWork(const PatternInputs& frame, const std::vector<double>& angles, const std::vector<double>& radii,
               int annuli)
        : m_frame(frame), m_angles(angles), m_radii(radii), m_nAnnuli(annuli), m_points(angles.size() * radii.size())
    {}

    void Work(CPatternEngine& engine)
    {
        try {
            while (!m_bStop.load()) {
                const std::size_t i = m_nNext.fetch_add(1);
                if (i >= m_points.size())
                    break;
                m_points[i] = ComputePhasePoint(engine, m_frame, m_angles[i / m_radii.size()],
                                                m_radii[i % m_radii.size()], m_nAnnuli);
                m_nDone.fetch_add(1);
            }
        } catch (...) {
            const std::lock_guard lock(m_mutex);
            if (!m_error)
                m_error = std::current_exception();
            m_bStop.store(true);
        }
        {
            const std::lock_guard lock(m_mutex);
            ++m_nFinished;
        }
        m_changed.notify_all();
    }

    // Waits for `workers` threads to finish, reporting progress meanwhile.
    void Wait(std::size_t workers, const PhaseProgress& progress)
    {
        std::unique_lock lock(m_mutex);
        while (!m_changed.wait_for(lock, PROGRESS_INTERVAL, [&] { return m_nFinished == workers; })) {
            lock.unlock();
            if (progress)
                progress(m_nDone.load());
            lock.lock();
        }
    }

    void Stop() { m_bStop.store(true); }

    std::vector<PhasePoint> Take(const PhaseProgress& progress)
    {
        if (m_error)
            std::rethrow_exception(m_error);
        if (progress)
            progress(m_nDone.load());
        return std::move(m_points);
    }

private:
    const PatternInputs m_frame;
    const std::vector<double>& m_angles;
    const std::vector<double>& m_radii;
    const int m_nAnnuli;
    std::vector<PhasePoint> m_points; // each slot written by one worker
    std::atomic<std::size_t> m_nNext{0};
    std::atomic<std::size_t> m_nDone{0};
    std::atomic<bool> m_bStop{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_nFinished = 0; // guarded by m_mutex
    std::exception_ptr m_error; // guarded by m_mutex
};

} // namespace

std::vector<PhasePoint> ComputePhaseMap(const PatternInputs& frame, const std::vector<double>& angles,
                                        const std::vector<double>& radii, int annuli, int jobs,
                                        const PhaseProgress& progress)
{
    CPhaseWork work(frame, angles, radii, annuli);
    const std::size_t total = angles.size() * radii.size();
    if (total == 0)
        return work.Take(progress);

    // Engines are made here, before any thread runs, so running out of
    // memory reaches the caller with nothing to stop.
    const std::size_t wanted = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), 1, total);
    std::vector<std::unique_ptr<CPatternEngine>> engines;
    for (std::size_t i = 0; i < wanted; ++i)
        engines.push_back(std::make_unique<CPatternEngine>());

    std::vector<std::thread> threads;
    for (const auto& engine : engines) {
        try {
            threads.emplace_back([&work, &engine] { work.Work(*engine); });
        } catch (const std::system_error&) {
            break;
        }
    }
    if (threads.empty()) {
        work.Work(*engines.front());
    } else {
        try {
            work.Wait(threads.size(), progress);
        } catch (...) {
            work.Stop();
            for (std::thread& thread : threads)
                thread.join();
            throw;
        }
        for (std::thread& thread : threads)
            thread.join();
    }
    return work.Take(progress);
}
