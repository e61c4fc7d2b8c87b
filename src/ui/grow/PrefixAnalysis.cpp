#include "PrefixAnalysis.h"

#include "BackgroundTask.h"

CPrefixAnalysis::CPrefixAnalysis(QObject* parent)
    : QObject(parent), m_task(new CBackgroundTask(this)), m_result(std::make_shared<ParastichyPair>())
{
    connect(m_task, &CBackgroundTask::finished, this, [this] {
        m_count = m_runningCount;
        m_pair = *m_result;
        m_runningCount = 0;
        StartNext();
        emit analysed();
    });
}

void CPrefixAnalysis::Request(int count, Analysis analysis)
{
    m_waitingCount = count;
    m_waiting = std::move(analysis);
    // One under way until its answer has been taken, even when its thread
    // has already ended.
    if (m_runningCount == 0)
        StartNext();
}

void CPrefixAnalysis::Clear()
{
    m_task->Stop();
    m_runningCount = m_waitingCount = m_count = 0;
    m_waiting = nullptr;
    m_pair = {};
}

bool CPrefixAnalysis::Wait()
{
    bool waited = false;
    while (m_runningCount > 0 && m_task->Wait())
        waited = true;
    return waited;
}

void CPrefixAnalysis::StartNext()
{
    if (!m_waiting)
        return;
    // A fresh result for every analysis: a stopped one may still be writing
    // its own.
    m_result = std::make_shared<ParastichyPair>();
    m_runningCount = m_waitingCount;
    m_task->Start(
        [analysis = std::move(m_waiting), result = m_result](const std::function<bool()>&) { *result = analysis(); });
    m_waiting = nullptr;
}
