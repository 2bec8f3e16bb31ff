#include "LampTestClock.h"

#include <QTest>

namespace {

class RecordingClock final : public Clock {
public:
    void ProcessEvents() override { ++yields; }
    void Sleep(int ms) override { sleeps << ms; }
    QDateTime Now() const override { return QDateTime(QDate(2024, 4, 1), QTime(9, 5, 30)); }
    qint64 MonotonicMs() const override { return 4242; }

    int yields = 0;
    QList<int> sleeps;
};

}  // namespace

class TestLampTestClock : public QObject {
    Q_OBJECT

private slots:
    void cutsOutOnlyTheLampTest();
    void passesTheRestOn();
};

void TestLampTestClock::cutsOutOnlyTheLampTest()
{
    RecordingClock inner;
    LampTestClock clock(&inner);
    clock.Sleep(3000);
    clock.Sleep(2999);
    clock.Sleep(3001);
    clock.Sleep(50);
    clock.Sleep(3000);
    QCOMPARE(inner.sleeps, QList<int>({2999, 3001, 50}));
    QCOMPARE(clock.skippedLampTests(), 2);
}

void TestLampTestClock::passesTheRestOn()
{
    RecordingClock inner;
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
