#include "analysis/PhaseMap.h"

#include "analysis/PatternAnalysis.h"
#include "model/WhorlanModel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

std::unique_ptr<CWhorlanModel> PhaseMapStartingModel(bool arithmetic, int width, int height)
{
    auto model = std::make_unique<CWhorlanModel>();
    model->m_bArithmeticRadius = arithmetic;
    const ViewLayout layout = model->ApplyLayout(width, height);
    model->m_nSliderRange = layout.sliderRange;
    return model;
}

PhasePoint ComputePhasePoint(CWhorlanModel& model, double angle, double radius, int annuli)
{
    model.m_dSweepAngleFraction = angle;
    model.m_dSweepRadiusStep = radius;
    model.ComputeLoci();
    const PatternAnalysis analysis = AnalysePattern(model, annuli);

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
    CPhaseWork(const std::vector<double>& angles, const std::vector<double>& radii, int annuli)
        : m_angles(angles), m_radii(radii), m_nAnnuli(annuli), m_points(angles.size() * radii.size())
    {}

    void Work(CWhorlanModel& model)
    {
        try {
            while (!m_bStop.load()) {
                const std::size_t i = m_nNext.fetch_add(1);
                if (i >= m_points.size())
                    break;
                m_points[i] =
                    ComputePhasePoint(model, m_angles[i / m_radii.size()], m_radii[i % m_radii.size()], m_nAnnuli);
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

std::vector<PhasePoint> ComputePhaseMap(const CWhorlanModel& start, const std::vector<double>& angles,
                                        const std::vector<double>& radii, int annuli, int jobs,
                                        const PhaseProgress& progress)
{
    CPhaseWork work(angles, radii, annuli);
    const std::size_t total = angles.size() * radii.size();
    if (total == 0)
        return work.Take(progress);

    // Models are made here, before any thread runs, so running out of
    // memory reaches the caller with nothing to stop.
    const std::size_t wanted = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), 1, total);
    std::vector<std::unique_ptr<CWhorlanModel>> models;
    for (std::size_t i = 0; i < wanted; ++i) {
        models.push_back(std::make_unique<CWhorlanModel>(start));
        models.back()->m_bSweepOverride = true;
        models.back()->m_bShowFractionControl = false;
    }

    std::vector<std::thread> threads;
    for (const auto& model : models) {
        try {
            threads.emplace_back([&work, &model] { work.Work(*model); });
        } catch (const std::system_error&) {
            break;
        }
    }
    if (threads.empty()) {
        work.Work(*models.front());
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
