#pragma once

#include "TripTimetable.h"

#include <QList>
#include <QString>

class Clock;

// What a run asks of the console: the reset, and the tape's 送り (the stop's
// line spoken and the data stepped by its flag, or the data stepped alone
// when the route has no announcement file).
class TripDriver {
public:
    virtual ~TripDriver() = default;

    // False when the reset refused the route; the run does not start then.
    virtual bool ResetForTrip() = 0;
    virtual void StepForTrip() = 0;
    // The trip's time of day, as it passes.
    virtual void ShowTripTime(const QString& time) = 0;
    // The run has ended: at the last stop, or stopped.
    virtual void TripEnded() = 0;
};

// When a trip steps the board: once at each stop's departure but the last's,
// so that after k steps stop k+1 is the next one. Stops without a time take
// one between their neighbours' (the feed gives only timepoints there).
class TripSchedule {
public:
    TripSchedule() = default;
    explicit TripSchedule(const TimetableTrip& trip);

    bool ok() const { return !stepTimes_.isEmpty(); }
    // Seconds of the service day: the departure of stop k (0-based), k below
    // the stop count minus one.
    const QList<int>& StepTimes() const { return stepTimes_; }
    // When the trip reaches its last stop.
    int Arrival() const { return arrival_; }
    // The steps done by time `t`.
    int StepsAt(int t) const;

private:
    QList<int> stepTimes_;
    int arrival_ = 0;
};

// A trip run by its timetable at a chosen speed. The console calls Tick()
// from a timer; the run reads the time from the Clock only, so a test runs a
// whole trip in no time by moving a fake clock.
class TripRun {
public:
    // The trip clock starts this long before the first departure, so the
    // first stop is seen before the bus leaves it.
    static constexpr int kLeadSeconds = 10;
    static constexpr int kSpeeds[] = {1, 2, 5, 10, 60};

    TripRun(Clock& clock, TripDriver& driver);

    // Resets the route and starts the trip's clock; false (and nothing
    // started) when the trip has no times or the reset refused the route.
    bool Start(const TimetableTrip& trip, int speed);
    // Does every step that is due, and ends the run at the last stop.
    void Tick();
    // Ends the run where it is.
    void Stop();

    bool Running() const { return running_; }
    int StepsDone() const { return stepsDone_; }
    // Seconds of the service day on the trip's clock.
    int TripTime() const;
    const QString& TripId() const { return tripId_; }

private:
    void End();

    Clock& clock_;
    TripDriver& driver_;
    TripSchedule schedule_;
    QString tripId_;
    int speed_ = 1;
    qint64 startMs_ = 0;
    int startTime_ = 0;
    int stepsDone_ = 0;
    int shownTime_ = -1;
    int stoppedTime_ = 0;
    bool running_ = false;
    bool inTick_ = false;
};
