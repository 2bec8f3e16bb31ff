#pragma once

#include <QDateTime>

// The waits and yields of the engine go through this service, so tests can
// make the lamp test's pause and every other wait instant and can fake the
// date and time.
class Clock {
public:
    virtual ~Clock() = default;

    // One turn of the event loop.
    virtual void ProcessEvents() = 0;
    // A pause that handles no events.
    virtual void Sleep(int ms) = 0;
    // The local date and time.
    virtual QDateTime Now() const = 0;
    // Milliseconds of a monotonic clock, for pacing.
    virtual qint64 MonotonicMs() const = 0;
};

// The real thing: Qt's event loop, a thread sleep and the system clock.
class SystemClock final : public Clock {
public:
    void ProcessEvents() override;
    void Sleep(int ms) override;
    QDateTime Now() const override;
    qint64 MonotonicMs() const override;

    // The one instance the program uses.
    static SystemClock& Instance();
};
