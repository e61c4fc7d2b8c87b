#include "BackgroundTask.h"

#include <QThread>

CBackgroundTask::CBackgroundTask(QObject* parent) : QObject(parent) {}

CBackgroundTask::~CBackgroundTask()
{
    Stop();
}

void CBackgroundTask::Start(Work work)
{
    Stop();
    auto stop = std::make_shared<std::atomic<bool>>(false);
    m_stop = stop;
    m_thread = QThread::create([work = std::move(work), stop] { work([stop] { return stop->load(); }); });
    const unsigned generation = ++m_generation;
    // Queued: the thread's own end is reported on this object's thread, and
    // only while it is still the current work (a stopped thread's report may
    // still be on its way).
    connect(
        m_thread, &QThread::finished, this, [this, generation] { Finish(generation); }, Qt::QueuedConnection);
    m_thread->start();
}

void CBackgroundTask::Stop()
{
    if (!m_thread)
        return;
    m_stop->store(true);
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

void CBackgroundTask::RequestStop()
{
    if (m_stop)
        m_stop->store(true);
}

bool CBackgroundTask::Wait()
{
    if (!m_thread)
        return false;
    m_thread->wait();
    Finish(m_generation);
    return true;
}

bool CBackgroundTask::Running() const
{
    return m_thread && !m_thread->isFinished();
}

void CBackgroundTask::Finish(unsigned generation)
{
    if (generation != m_generation || !m_thread)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    emit finished();
}
