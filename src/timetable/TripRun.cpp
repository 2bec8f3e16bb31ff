#include "TripRun.h"

#include "Clock.h"

#include <algorithm>

TripSchedule::TripSchedule(const TimetableTrip& trip)
{
    const QList<int>& given = trip.departures;
    const int n = static_cast<int>(given.size());
    if (n < 2 || trip.FirstDeparture() == TimetableTrip::kNoTime)
        return;
    // Missing times between two given ones are spread evenly; before the
    // first or after the last given time they take that time.
    QList<int> times(n, TimetableTrip::kNoTime);
    int previous = -1;
    for (int k = 0; k < n; ++k) {
        if (given[k] == TimetableTrip::kNoTime)
            continue;
        times[k] = given[k];
        if (previous < 0) {
            for (int j = 0; j < k; ++j)
                times[j] = given[k];
        } else {
            for (int j = previous + 1; j < k; ++j)
                times[j] = given[previous] + (given[k] - given[previous]) * (j - previous) / (k - previous);
        }
        previous = k;
    }
    for (int j = previous + 1; j < n; ++j)
        times[j] = given[previous];
    // A timetable that goes back in time still steps in stop order.
    for (int k = 1; k < n; ++k)
        times[k] = std::max(times[k], times[k - 1]);
    stepTimes_ = times.mid(0, n - 1);
    arrival_ = times[n - 1];
}

int TripSchedule::StepsAt(int t) const
{
    return static_cast<int>(std::upper_bound(stepTimes_.begin(), stepTimes_.end(), t) - stepTimes_.begin());
}

TripRun::TripRun(Clock& clock, TripDriver& driver) : clock_(clock), driver_(driver)
{
}

bool TripRun::Start(const TimetableTrip& trip, int speed)
{
    if (running_)
        Stop();
    TripSchedule schedule(trip);
    if (!schedule.ok())
        return false;
    if (!driver_.ResetForTrip())
        return false;
    schedule_ = schedule;
    tripId_ = trip.tripId;
    speed_ = std::max(1, speed);
    stepsDone_ = 0;
    shownTime_ = -1;
    // The reset's lamp test takes its time; the trip's clock starts after it.
    startTime_ = schedule_.StepTimes().first() - kLeadSeconds;
    startMs_ = clock_.MonotonicMs();
    running_ = true;
    Tick();
    return true;
}

int TripRun::TripTime() const
{
    if (!running_)
        return stoppedTime_;
    return startTime_ + static_cast<int>((clock_.MonotonicMs() - startMs_) * speed_ / 1000);
}

void TripRun::Tick()
{
    // A step yields to the event loop (a synchronous sound, the tape), where
    // the timer may call again: that call has nothing to add.
    if (!running_ || inTick_)
        return;
    inTick_ = true;
    const int now = TripTime();
    if (now != shownTime_) {
        shownTime_ = now;
        driver_.ShowTripTime(TripTime::Format(std::max(0, now)));
    }
    const int due = schedule_.StepsAt(now);
    while (running_ && stepsDone_ < due) {
        ++stepsDone_;
        driver_.StepForTrip();
    }
    inTick_ = false;
    if (running_ && stepsDone_ == schedule_.StepTimes().size() && now >= schedule_.Arrival())
        End();
}

void TripRun::Stop()
{
    if (running_)
        End();
}

void TripRun::End()
{
    stoppedTime_ = TripTime();
    running_ = false;
    driver_.TripEnded();
}
