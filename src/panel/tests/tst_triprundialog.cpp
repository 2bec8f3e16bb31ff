/*
 * Drives the trip dialog without the panel: a small timetable goes in, clicks and keys operate it,
 * and a recording driver notes what it asks of the console. Time is a fake clock that moves only
 * when a test adds to it, and the test then calls Tick itself so that the run notices. The clock
 * and the driver are declared before the dialog, which keeps using them, so they are destroyed
 * after it.
 */
#include "FakeClock.h"
#include "TripRunDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// The console's side of a run, as a log.
class RecordingConsole : public TripDriver {
public:
    // The answer true lets the run start. ShowTripTime below keeps the latest text instead of
    // logging it, so the log holds just resets, steps and ends, in order.
    bool ResetForTrip() override
    {
        calls << QStringLiteral("reset");
        return true;
    }
    void StepForTrip() override { calls << QStringLiteral("step"); }
    void ShowTripTime(const QString& time) override { shown = time; }
    void TripEnded() override { calls << QStringLiteral("ended"); }

    QStringList calls;
    QString shown;
};

class TestTripRunDialog : public QObject {
    Q_OBJECT
private slots:
    void listsTripsByFirstDeparture();
    void runsTheChosenTripAtTheChosenSpeed();
    void stopAndCloseEndTheRun();
};

// The rows are out of order so that sorting shows. t-0715 leaves its last cell empty, and t-late
// uses hours past 24, which are listed as written and sort after the daytime trips.
static TripTimetable Timetable()
{
    return TripTimetable::Parse(
        "trip_id,service_id,trip_headsign,中央駅前,本町,若葉台団地\n"
        "t-0900,weekday,若葉台団地,09:00:00,09:05:00,09:12:00\n"
        "t-0715,weekday,本町止まり,07:15:00,07:20:00,\n"
        "t-late,holiday,若葉台団地,24:40:00,24:45:00,24:52:00\n");
}

void TestTripRunDialog::listsTripsByFirstDeparture()
{
    FakeClock clock;
    RecordingConsole console;
    TripRunDialog dialog(Timetable(), QStringLiteral("12: 中央駅前 → 若葉台団地"), console, clock);
    QCOMPARE(dialog.tripList->topLevelItemCount(), 3);
    QStringList rows;
    for (int i = 0; i < 3; ++i) {
        const QTreeWidgetItem* item = dialog.tripList->topLevelItem(i);
        rows << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}.join(u' ');
    }
    QCOMPARE(rows, (QStringList{"07:15:00 本町止まり t-0715 weekday", "09:00:00 若葉台団地 t-0900 weekday",
                                "24:40:00 若葉台団地 t-late holiday"}));
    QCOMPARE(dialog.speedBox->count(), 5);
    QCOMPARE(dialog.speedBox->itemText(4), QStringLiteral("60倍"));
    QVERIFY(dialog.startButton->isEnabled());
    QVERIFY(!dialog.stopButton->isEnabled());
}

void TestTripRunDialog::runsTheChosenTripAtTheChosenSpeed()
{
    FakeClock clock;
    RecordingConsole console;
    TripRunDialog dialog(Timetable(), QString(), console, clock);
    dialog.tripList->setCurrentItem(dialog.tripList->topLevelItem(1));  // 09:00
    dialog.speedBox->setCurrentIndex(4);                                // 60×
    QTest::mouseClick(dialog.startButton, Qt::LeftButton);
    QVERIFY(dialog.Running());
    QCOMPARE(dialog.timeLabel->text(), QStringLiteral("08:59:50"));
    QVERIFY(!dialog.startButton->isEnabled());
    QVERIFY(dialog.stopButton->isEnabled());
    QVERIFY(!dialog.tripList->isEnabled());

    // At 60 times real time, 10 trip seconds are 166 ms after integer division, only 9.96 s; the
    // extra 1 ms makes 10.02 s and passes the departure.
    clock.monotonic += 10 * 1000 / 60 + 1;  // 09:00:00 on the trip's clock
    dialog.Tick();
    QCOMPARE(console.calls, (QStringList{"reset", "step"}));
    QCOMPARE(console.shown, QStringLiteral("09:00:00"));
    clock.monotonic += 12 * 60 * 1000 / 60;  // 09:12:00: the last stop
    dialog.Tick();
    // One Tick covers both the 09:05:00 departure and the end at 09:12:00; reaching the last stop
    // ends the run and adds no step.
    QCOMPARE(console.calls, (QStringList{"reset", "step", "step", "ended"}));
    QVERIFY(!dialog.Running());
    QVERIFY(dialog.startButton->isEnabled());
}

void TestTripRunDialog::stopAndCloseEndTheRun()
{
    FakeClock clock;
    RecordingConsole console;
    TripRunDialog dialog(Timetable(), QString(), console, clock);
    dialog.show();
    QTest::mouseClick(dialog.startButton, Qt::LeftButton);
    QTest::mouseClick(dialog.stopButton, Qt::LeftButton);
    QVERIFY(!dialog.Running());
    // The clock has not moved, so no departure came due and no step stands in between.
    QCOMPARE(console.calls, (QStringList{"reset", "ended"}));

    QTest::mouseClick(dialog.startButton, Qt::LeftButton);
    QVERIFY(dialog.Running());
    dialog.close();
    QVERIFY(!dialog.Running());
    QCOMPARE(console.calls, (QStringList{"reset", "ended", "reset", "ended"}));

    // Esc only hides a dialog; the run must not go on out of sight.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(dialog.tripList, Qt::Key_Return);
    QVERIFY(dialog.Running());
    QTest::keyClick(dialog.tripList, Qt::Key_Escape);
    QVERIFY(dialog.isHidden());
    QVERIFY(!dialog.Running());
}

QTEST_MAIN(TestTripRunDialog)
#include "tst_triprundialog.moc"
