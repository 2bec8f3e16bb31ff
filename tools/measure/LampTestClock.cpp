/*
 * Forwards each call to the wrapped clock, except a sleep of exactly 3000 ms, which only raises
 * the count; 2999 is passed on.
 */
#include "LampTestClock.h"

LampTestClock::LampTestClock(Clock* inner) : inner_(inner ? *inner : SystemClock::Instance())
{
}

void LampTestClock::ProcessEvents()
{
    inner_.ProcessEvents();
}

void LampTestClock::Sleep(int ms)
{
    if (ms == kLampTestMs) {
        ++skipped_;
        return;
    }
    inner_.Sleep(ms);
}

QDateTime LampTestClock::Now() const
{
    return inner_.Now();
}

qint64 LampTestClock::MonotonicMs() const
{
    return inner_.MonotonicMs();
}
