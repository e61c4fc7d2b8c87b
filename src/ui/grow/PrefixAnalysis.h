#pragma once

// moc cannot read <compare>, which this brings in; it needs none of it.
#ifndef Q_MOC_RUN
#include "analysis/ParastichyPair.h"
#endif

#include <QObject>

#include <functional>
#include <memory>

class CBackgroundTask;

// The parastichy pair of the revealed births of a run, found off the window's
// thread: the analysis of a few thousand points takes longer than a frame
// of playing. While one is under way only the newest request waits, so a
// fast reveal never queues up analyses it has already passed.
class CPrefixAnalysis : public QObject
{
    Q_OBJECT
public:
    using Analysis = std::function<ParastichyPair()>;

    explicit CPrefixAnalysis(QObject* parent = nullptr);

    // The pair of the first `count` births, found by `analysis` (which must
    // own or share everything it reads).
    void Request(int count, Analysis analysis);
    // Forgets the run: no request waits and no answer for it is kept.
    void Clear();
    // Waits for the analyses under way and waiting; false when there were
    // none.
    bool Wait();

    // The newest answer: the count it is for (0 when none) and its pair.
    int Count() const { return m_count; }
    ParastichyPair Pair() const { return m_pair; }

signals:
    void analysed();

private:
    void StartNext();

    CBackgroundTask* m_task;
    std::shared_ptr<ParastichyPair> m_result;
    int m_runningCount = 0;
    int m_waitingCount = 0;
    Analysis m_waiting;
    int m_count = 0;
    ParastichyPair m_pair;
};
