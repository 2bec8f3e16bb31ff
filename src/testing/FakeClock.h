#pragma once

#include "CallLog.h"
#include "Clock.h"

#include <QDateTime>
#include <QList>

#include <functional>

// A clock that never waits and whose time stands still until the test moves
// it. Yields and pauses are counted, written into the test's log when it
// gives one, and can run a hook of the test's: that is how a nested
// operation gets in where the real clock would yield to the event loop.
class FakeClock final : public Clock {
public:
    FakeClock() = default;
    explicit FakeClock(CallLog& log) : log_(&log) {}

    void ProcessEvents() override
    {
        ++yields;
        if (log_)
            *log_ << QStringLiteral("clock.ProcessEvents()");
        if (onNextProcessEvents) {
            // Taken out first, so the hook may set the one for the next yield.
            auto hook = std::move(onNextProcessEvents);
            onNextProcessEvents = nullptr;
            hook();
        }
        if (onProcessEvents)
            onProcessEvents();
    }
    void Sleep(int ms) override
    {
        sleeps << ms;
        if (log_)
            *log_ << QStringLiteral("clock.Sleep(%1)").arg(ms);
        if (onSleep)
            onSleep(ms);
    }
    QDateTime Now() const override { return now; }
    qint64 MonotonicMs() const override { return monotonic; }

    QDateTime now{QDate(2024, 4, 1), QTime(9, 5, 30)};
    qint64 monotonic = 0;
    int yields = 0;
    QList<int> sleeps;
    std::function<void()> onProcessEvents;      // at every yield
    std::function<void()> onNextProcessEvents;  // at the next yield only
    std::function<void(int ms)> onSleep;

private:
    CallLog* log_ = nullptr;
};
