/*
 * Checks that LampTestClock swallows and counts sleeps of exactly 3000 ms, and hands other sleeps,
 * event processing and time readings to the clock it wraps.
 */
#include "FakeClock.h"
#include "LampTestClock.h"

#include <QTest>

class TestLampTestClock : public QObject {
    Q_OBJECT

private slots:
    void cutsOutOnlyTheLampTest();
    void passesTheRestOn();
};

void TestLampTestClock::cutsOutOnlyTheLampTest()
{
    FakeClock inner;
    LampTestClock clock(&inner);
    clock.Sleep(3000);
    clock.Sleep(2999);
    // 2999 and 3001 lie just either side of the length that is cut, so cutting by a threshold or a
    // range would fail.
    clock.Sleep(3001);
    clock.Sleep(50);
    clock.Sleep(3000);
    QCOMPARE(inner.sleeps, QList<int>({2999, 3001, 50}));
    QCOMPARE(clock.skippedLampTests(), 2);
}

void TestLampTestClock::passesTheRestOn()
{
    FakeClock inner;
    inner.monotonic = 4242;
    LampTestClock clock(&inner);
    clock.ProcessEvents();
    clock.ProcessEvents();
    QCOMPARE(inner.yields, 2);
    QCOMPARE(clock.Now(), inner.Now());
    QCOMPARE(clock.MonotonicMs(), qint64(4242));
    QCOMPARE(clock.skippedLampTests(), 0);
}

QTEST_APPLESS_MAIN(TestLampTestClock)
#include "tst_lamptestclock.moc"
