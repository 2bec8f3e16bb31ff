#pragma once

#include <QtGlobal>

// The movement of a long name's strip across the frame: one tick per
// millisecond of a monotonic clock, each tick moving the strip left by
// (Speed ÷ 200, rounded toward zero) + Speed / 200 pixels, and a pause of
// ScrollStartWait milliseconds after each pass, with the strip out of sight.
// It only computes positions; the widget runs it from a timer and paints.
class StripScroller {
public:
    static constexpr int kFrameWidth = 432;
    // After a stall (a sound played with waiting, the reset's pause) the
    // scroll picks up where it was instead of jumping ahead; slow frames of
    // up to this length still keep the full pace.
    static constexpr qint64 kMaxCatchUpMs = 100;

    // A new pass from just out of sight at the right, the first tick due now.
    void Start(int stripWidth, qint64 nowMs);
    void Stop();

    // Runs every tick due by `nowMs`. Speed and pause are the values of this
    // moment; the widget passes them afresh at every call. Returns true when
    // the strip's whole-pixel position changed.
    bool Advance(qint64 nowMs, int speed, int startWaitMs);

    bool Running() const { return m_running; }
    bool Pausing() const { return m_pausing; }
    // The exact position of the strip's left edge in the frame.
    double Position() const { return m_position; }
    // The strip's left edge on the whole-pixel grid.
    int StripLeft() const { return m_stripLeft; }
    int StripWidth() const { return m_stripWidth; }
    // Ticks run since Start.
    qint64 TickCount() const { return m_tickCount; }

private:
    void Place(double position);

    bool m_running = false;
    bool m_pausing = false;
    double m_position = kFrameWidth;
    int m_stripLeft = kFrameWidth;
    int m_stripWidth = kFrameWidth;
    qint64 m_nextTickMs = 0;
    qint64 m_pauseStartMs = 0;
    qint64 m_tickCount = 0;
};
