#pragma once

#include <QElapsedTimer>

// A monotonic millisecond clock. The animation measures its step period
// from it; tests substitute a clock they drive themselves.
class IMillisecondClock
{
public:
    virtual ~IMillisecondClock() = default;
    virtual long long NowMs() = 0;
};

// Milliseconds since the program started.
class CProgramClock : public IMillisecondClock
{
public:
    CProgramClock() { m_timer.start(); }
    long long NowMs() override { return m_timer.elapsed(); }

    static CProgramClock& Instance()
    {
        static CProgramClock clock;
        return clock;
    }

private:
    QElapsedTimer m_timer;
};
