/*
 * Tests TripSchedule and TripRun without real time or a real console. FakeClock is moved by hand,
 * TripRun::Tick is called after each move, and RecordingDriver logs what the run asks of it. The
 * tests then compare that log, in which each step carries the trip time last shown, with the order
 * and times expected.
 */
#include "FakeClock.h"
#include "TripRun.h"

#include <QTest>

// The console as the run sees it: every call in one log, with the trip time
// it came at.
class RecordingDriver : public TripDriver {
public:
    explicit RecordingDriver(FakeClock& clock) : clock_(clock) {}

    bool ResetForTrip() override
    {
        calls << QStringLiteral("reset");
        // The lamp test takes its three seconds of the real clock.
        clock_.monotonic += 3000;
        // Returned after the clock has moved, so even a refused reset has taken its time. A run
        // has to start its trip clock after the reset, or these three seconds would count as trip
        // time.
        return resetWorks;
    }
    void StepForTrip() override
    {
        // Logs the time last passed to ShowTripTime, so the log comes out right only if the run
        // shows the time before it steps.
        calls << QStringLiteral("step at %1").arg(lastTime);
        if (onStep)
            onStep();
    }
    void ShowTripTime(const QString& time) override { lastTime = time; }
    void TripEnded() override { calls << QStringLiteral("ended at %1").arg(lastTime); }

    QStringList calls;
    QString lastTime;
    bool resetWorks = true;
    std::function<void()> onStep;

private:
    FakeClock& clock_;
};

static TimetableTrip Trip(const QList<int>& departures)
{
    return TimetableTrip{QStringLiteral("t1"), QStringLiteral("weekday"), QString(), departures};
}

// 25200 seconds, 07:00:00; the cases below are written as offsets from it.
constexpr int H7 = 7 * 3600;
constexpr int None = TimetableTrip::kNoTime;

class TestTripRun : public QObject {
    Q_OBJECT
private slots:
    void schedule_data();
    void schedule();
    void runsTheTripAtItsTimes_data();
    void runsTheTripAtItsTimes();
    void stopEndsTheRunWhereItIs();
    void refusedResetStartsNothing();
    void aStepThatYieldsDoesNotStepTwice();
};

void TestTripRun::schedule_data()
{
    // There is one step for each stop but the last, whose time is the arrival.
    QTest::addColumn<QList<int>>("departures");
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<int>("arrival");
    QTest::newRow("every time given") << QList<int>{H7, H7 + 120, H7 + 300} << QList<int>{H7, H7 + 120} << H7 + 300;
    // The 300 seconds between the two known times are shared over three legs, 100 seconds each.
    QTest::newRow("timepoints only: spread evenly")
        << QList<int>{H7, None, None, H7 + 300} << QList<int>{H7, H7 + 100, H7 + 200} << H7 + 300;
    // A missing first stop takes the next known time and a missing last stop the one before it.
    QTest::newRow("first and last missing")
        << QList<int>{None, H7 + 60, H7 + 120, None} << QList<int>{H7 + 60, H7 + 60, H7 + 120} << H7 + 120;
    // The second stop's earlier time is raised to that of the first, so step times never fall.
    QTest::newRow("going back in time steps in order")
        << QList<int>{H7 + 60, H7, H7 + 120} << QList<int>{H7 + 60, H7 + 60} << H7 + 120;
    // With no time, or with a single stop, there is nothing to step through: the schedule is not
    // ok, and the arrival given here is not compared.
    QTest::newRow("no time at all") << QList<int>{None, None} << QList<int>{} << 0;
    QTest::newRow("one stop") << QList<int>{H7} << QList<int>{} << 0;
}

void TestTripRun::schedule()
{
    QFETCH(QList<int>, departures);
    QFETCH(QList<int>, steps);
    QFETCH(int, arrival);
    const TripSchedule schedule(Trip(departures));
    QCOMPARE(schedule.StepTimes(), steps);
    QCOMPARE(schedule.ok(), !steps.isEmpty());
    if (schedule.ok()) {
        QCOMPARE(schedule.Arrival(), arrival);
        // No step is due one second before the first departure, and all of them are due by the
        // arrival.
        QCOMPARE(schedule.StepsAt(steps.first() - 1), 0);
        QCOMPARE(schedule.StepsAt(arrival), int(steps.size()));
    }
}

// The clock is moved a second at a time; each step must come at its stop's
// departure on the trip's clock, scaled by the speed.
void TestTripRun::runsTheTripAtItsTimes_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("realMsPerTick");
    QTest::newRow("1x") << 1 << 1000;
    // 1000 / 60 is cut to 16 ms, which would be 0.96 trip seconds; the added 1 makes it 17 ms, or
    // 1.02 trip seconds a tick.
    QTest::newRow("60x, a trip second each 1/60 s") << 60 << 1000 / 60 + 1;
}

void TestTripRun::runsTheTripAtItsTimes()
{
    QFETCH(int, speed);
    QFETCH(int, realMsPerTick);
    FakeClock clock;
    RecordingDriver driver(clock);
    TripRun run(clock, driver);
    QVERIFY(run.Start(Trip({H7, H7 + 30, None, H7 + 90}), speed));
    QVERIFY(run.Running());
    // The trip clock starts ten seconds before the first departure, at either speed.
    QCOMPARE(driver.lastTime, QStringLiteral("06:59:50"));
    // At 1x the run needs 100 ticks: 10 seconds of lead and 90 of trip. The limit of 200 keeps a
    // run that never ends from hanging the test.
    for (int i = 0; i < 200 && run.Running(); ++i) {
        clock.monotonic += realMsPerTick;
        run.Tick();
    }
    QVERIFY(!run.Running());
    // The stop without a time lies halfway between 07:00:30 and 07:01:30, so its step comes at
    // 07:01:00. The last stop ends the run and is not a step.
    QCOMPARE(driver.calls,
             (QStringList{"reset", "step at 07:00:00", "step at 07:00:30", "step at 07:01:00", "ended at 07:01:30"}));
    QCOMPARE(run.StepsDone(), 3);
}

void TestTripRun::stopEndsTheRunWhereItIs()
{
    FakeClock clock;
    RecordingDriver driver(clock);
    TripRun run(clock, driver);
    QVERIFY(run.Start(Trip({H7, H7 + 30, H7 + 60}), 2));
    clock.monotonic += 6000;  // 12 s of the trip: past the first departure
    run.Tick();
    run.Stop();
    QVERIFY(!run.Running());
    // Far past the arrival, yet this Tick must neither add to the log nor move the trip time,
    // since the run was stopped.
    clock.monotonic += 600000;
    run.Tick();
    QCOMPARE(driver.calls, (QStringList{"reset", "step at 07:00:02", "ended at 07:00:02"}));
    QCOMPARE(run.TripTime(), H7 + 2);
}

void TestTripRun::refusedResetStartsNothing()
{
    FakeClock clock;
    RecordingDriver driver(clock);
    driver.resetWorks = false;
    TripRun run(clock, driver);
    QVERIFY(!run.Start(Trip({H7, H7 + 30}), 1));
    QVERIFY(!run.Running());
    // A trip without times is refused before the driver is asked, so the log keeps the single
    // reset of the first Start.
    QVERIFY(!run.Start(Trip({None, None}), 1));
    QCOMPARE(driver.calls, QStringList{"reset"});
}

// 送り may yield to the event loop, where the console's timer calls Tick()
// again; that call must not do the same step once more.
void TestTripRun::aStepThatYieldsDoesNotStepTwice()
{
    FakeClock clock;
    RecordingDriver driver(clock);
    TripRun run(clock, driver);
    // Stands in for the event loop by calling Tick() from inside the step.
    driver.onStep = [&] { run.Tick(); };
    QVERIFY(run.Start(Trip({H7, H7 + 1, H7 + 2}), 1));
    // One jump from 06:59:50 to 07:00:50 makes both steps and the arrival due at once. All three
    // are therefore logged at the same time, and each must appear once.
    clock.monotonic += 60000;
    run.Tick();
    QCOMPARE(driver.calls, (QStringList{"reset", "step at 07:00:50", "step at 07:00:50", "ended at 07:00:50"}));
}

QTEST_APPLESS_MAIN(TestTripRun)
#include "tst_triprun.moc"
