#include "StripScroller.h"

#include <cmath>

namespace {

// Speeds below 1 are not produced by the panel; they move like 1 rather than
// stop the strip or send it off to the right.
int EffectiveSpeed(int speed)
{
    return speed < 1 ? 1 : speed;
}

}  // namespace

void StripScroller::Start(int stripWidth, qint64 nowMs)
{
    m_running = true;
    m_pausing = false;
    m_stripWidth = stripWidth;
    m_position = kFrameWidth;
    m_stripLeft = kFrameWidth;
    m_nextTickMs = nowMs;
    m_tickCount = 0;
}

void StripScroller::Stop()
{
    m_running = false;
    m_pausing = false;
}

void StripScroller::Place(double position)
{
    m_stripLeft = static_cast<int>(std::floor(position + 0.5));
}

bool StripScroller::Advance(qint64 nowMs, int speed, int startWaitMs)
{
    if (!m_running)
        return false;
    const int before = m_stripLeft;
    const int s = EffectiveSpeed(speed);
    const int wholeStep = s / 200;
    const double realStep = s / 200.0;
    const qint64 wait = qMax(startWaitMs, 0);

    for (;;) {
        if (m_pausing) {
            const qint64 end = m_pauseStartMs + wait;
            if (nowMs < end)
                break;
            m_pausing = false;
            m_nextTickMs = end;
            m_position -= realStep;
        }
        if (nowMs - m_nextTickMs > kMaxCatchUpMs)
            m_nextTickMs = nowMs - kMaxCatchUpMs;
        if (m_nextTickMs > nowMs)
            break;

        ++m_tickCount;
        m_position -= wholeStep;
        Place(m_position);
        if (m_stripLeft <= -m_stripWidth) {
            // The pass is over: wait out of sight at the right edge. The
            // pause takes the place of this tick's millisecond.
            m_position = kFrameWidth;
            Place(m_position);
            m_pausing = true;
            m_pauseStartMs = m_nextTickMs;
        } else {
            ++m_nextTickMs;
            m_position -= realStep;
        }
    }
    return m_stripLeft != before;
}
