#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

// One piece of work at a time on a thread of its own, so that the window
// never waits for a model. Starting new work, or destroying the task, first
// asks the running work to stop and waits for it: no thread outlives the
// window and no late result reaches a newer run.
class CBackgroundTask : public QObject
{
    Q_OBJECT
public:
    // The work asks `stop` between its steps and returns soon once it says so.
    using Work = std::function<void(const std::function<bool()>& stop)>;

    explicit CBackgroundTask(QObject* parent = nullptr);
    ~CBackgroundTask() override;
    CBackgroundTask(const CBackgroundTask&) = delete;
    CBackgroundTask& operator=(const CBackgroundTask&) = delete;

    void Start(Work work);
    // Asks the work to stop and waits until its thread has ended; `finished`
    // is not emitted for it.
    void Stop();
    // Asks the work to stop without waiting for it: `finished` comes when
    // it has.
    void RequestStop();
    // Waits until the work has ended and emits `finished` now
    // (rather than when the event loop next runs); false when none ran.
    bool Wait();
    bool Running() const;

signals:
    // The work ended without being stopped; on the thread of this object.
    void finished();

private:
    void Finish(unsigned generation);

    QThread* m_thread = nullptr;
    unsigned m_generation = 0;
    std::shared_ptr<std::atomic<bool>> m_stop;
};
