#pragma once

#include "Clock.h"

// The program's clock with the reset's lamp test cut out: the 3000 ms pause
// returns at once and is counted, every other wait and yield goes to the
// clock it wraps. A reset timed on it costs what the operator waits for
// besides the lamp test.
class LampTestClock final : public Clock {
public:
    // The length of the pause the reset holds all segments lit.
    static constexpr int kLampTestMs = 3000;

    // The system clock when none is given. `inner` is not owned.
    explicit LampTestClock(Clock* inner = nullptr);

    void ProcessEvents() override;
    void Sleep(int ms) override;
    QDateTime Now() const override;
    qint64 MonotonicMs() const override;

    // How many lamp tests were skipped.
    int skippedLampTests() const { return skipped_; }

private:
    Clock& inner_;
    int skipped_ = 0;
};
