// A trip run from the console: "時刻表で運行..." on the route menu, the run
// stepping the real session and tape at the trip's departures, and the
// driving controls ending it.

#include "DialogRunner.h"
#include "GtfsFeed.h"
#include "PanelFakes.h"
#include "RouteFiles.h"
#include "RouteMenu.h"
#include "TripRunDialog.h"
#include "TripRunner.h"

#include <QComboBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// One trip of three stops: the departures at 07:00:00 and 07:03:00 step the board, and 07:08:00
// ends the run. With the lead of 10 seconds it starts at 06:59:50, so it lasts 490 trip seconds.
const QByteArray kTimetable12 =
    "trip_id,service_id,trip_headsign,駅前,市役所前,終点\n"
    "t-0700,weekday,終点,07:00:00,07:03:00,07:08:00\n";

// Rebuilds the menu before looking, so that the entry reflects the route entered last. Gives null
// when no caption matches.
QAction* MenuAction(RouteMenu& menu, const char* caption)
{
    menu.Rebuild();
    for (QAction* action : menu.menu()->actions())
        if (action->text() == QString::fromUtf8(caption))
            return action;
    return nullptr;
}

// Starts trip t-0700 at 60×: a trip second is 1/60 s of the clock.
TripRunDialog* StartTrip(PanelRig& rig)
{
    rig.panel.tripRunner()->Open();
    TripRunDialog* dialog = rig.panel.tripRunner()->dialog();
    // Open leaves no dialog when the timetable cannot be read, so callers test the pointer before
    // they ask Running().
    if (!dialog)
        return nullptr;
    dialog->speedBox->setCurrentIndex(4);
    QTest::mouseClick(dialog->startButton, Qt::LeftButton);
    return dialog;
}

// The trip's clock moved on to `seconds` after the run started.
void RunFor(PanelRig& rig, TripRunDialog& dialog, int tripSeconds)
{
    // Adds to the clock's present value, so calls accumulate: 9 and then 1 add 151 ms and 17 ms,
    // 168 ms in all, or 10.08 trip seconds. The extra 1 ms makes up for the integer division;
    // without it the two calls would reach 166 ms, or 9.96 s, and the departure would not be due
    // yet.
    rig.clock.monotonic += tripSeconds * 1000 / 60 + 1;
    dialog.Tick();
}

// Filters by prefix, so whatever else the log holds cannot upset a comparison of the spoken lines.
QStringList Spoken(const CallLog& log)
{
    QStringList lines;
    for (const QString& call : log)
        if (call.startsWith(QStringLiteral("speech.Speak(")))
            lines << call;
    return lines;
}

}  // namespace

class TestTripRunner : public QObject {
    Q_OBJECT

private slots:
    void menuOffersTheRunWhenTheRouteHasATimetable();
    void runSpeaksAndStepsAtEachDeparture();
    void withoutAnnouncementsTheDataStepsAlone();
    void drivingByHandEndsTheRun_data();
    void drivingByHandEndsTheRun();
    void unreadableTimetableIsSaid();
    void convertedRinkoTripRunsByItsStopTimes();
};

void TestTripRunner::menuOffersTheRunWhenTheRouteHasATimetable()
{
    PanelRig rig;
    rig.WriteRoute12();
    rig.WriteFile(QStringLiteral("12tt.csv"), kTimetable12);
    rig.WriteRoute(QStringLiteral("13"), {Stop(QStringLiteral("駅前"), 1, 100), Stop(QStringLiteral("終点"), 2, 100)});
    RouteMenu& menu = *rig.panel.routeMenu();

    menu.EnterRoute(12);
    QAction* action = MenuAction(menu, TripRunner::kMenuCaption);
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    // Route 13 was written without a timetable file: the entry stays in the menu but is disabled.
    menu.EnterRoute(13);
    action = MenuAction(menu, TripRunner::kMenuCaption);
    QVERIFY(action);
    QVERIFY(!action->isEnabled());

    menu.EnterRoute(12);
    MenuAction(menu, TripRunner::kMenuCaption)->trigger();
    TripRunDialog* dialog = rig.panel.tripRunner()->dialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->tripList->topLevelItem(0)->text(TripRunDialog::TripId), QStringLiteral("t-0700"));
}

void TestTripRunner::runSpeaksAndStepsAtEachDeparture()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    rig.WriteRoute12();
    rig.WriteFile(QStringLiteral("12tt.csv"), kTimetable12);
    // The first announcement belongs to the departure from the first stop and names the second
    // one, so three stops need two announcements.
    rig.WriteFile(QStringLiteral("12tp.csv"),
                  RouteFiles::EncodeTapeFile(
                      {{QStringLiteral("次は、市役所前です。"), 1, 0}, {QStringLiteral("次は、終点です。"), 1, 0}}));
    rig.panel.routeMenu()->EnterRoute(12);
    const QString title = rig.panel.windowTitle();
    TripRunDialog* dialog = StartTrip(rig);
    QVERIFY(dialog && dialog->Running());
    QCOMPARE(rig.session.currentIndex(), 0);
    // During a run the title carries the trip's clock; the title saved above must come back when
    // the run ends.
    QCOMPARE(rig.panel.windowTitle(), title + QStringLiteral("　運行 06:59:50"));

    RunFor(rig, *dialog, 9);  // 06:59:59: still at the first stop
    QCOMPARE(rig.session.currentIndex(), 0);
    QVERIFY(Spoken(rig.log).isEmpty());
    RunFor(rig, *dialog, 1);  // 07:00:00
    QCOMPARE(rig.session.currentIndex(), 1);
    QCOMPARE(Spoken(rig.log), QStringList{"speech.Speak(次は、市役所前です。)"});
    RunFor(rig, *dialog, 180);  // 07:03:00
    QCOMPARE(rig.session.currentIndex(), 2);
    QCOMPARE(Spoken(rig.log), (QStringList{"speech.Speak(次は、市役所前です。)", "speech.Speak(次は、終点です。)"}));
    QVERIFY(dialog->Running());
    // The last stop ends the run without a step, so the index stays at 2, the third stop counted
    // from 0.
    RunFor(rig, *dialog, 300);  // 07:08:00: at the last stop
    QVERIFY(!dialog->Running());
    QCOMPARE(rig.panel.windowTitle(), title);
    QCOMPARE(rig.session.currentIndex(), 2);
}

void TestTripRunner::withoutAnnouncementsTheDataStepsAlone()
{
    PanelRig rig;
    rig.WriteRoute12();
    rig.WriteFile(QStringLiteral("12tt.csv"), kTimetable12);
    rig.panel.routeMenu()->EnterRoute(12);
    TripRunDialog* dialog = StartTrip(rig);
    QVERIFY(dialog && dialog->Running());
    // 10 seconds of lead plus 180 to the second departure, in a single Tick: both departures fall
    // due at once and both steps are made, so a late tick loses neither.
    RunFor(rig, *dialog, 10 + 180);
    QCOMPARE(rig.session.currentIndex(), 2);
    QVERIFY(Spoken(rig.log).isEmpty());
}

// Each row holds the object name of a button that the test looks up in the panel, so renaming a
// button there breaks its row. The row's label only identifies it in the test report.
void TestTripRunner::drivingByHandEndsTheRun_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("リセット") << "Command1_1";
    QTest::newRow("データ送り") << "Command2_1";
    QTest::newRow("データ戻し") << "Command2_0";
    QTest::newRow("表示消去") << "Check1";
    QTest::newRow("送り") << "cmdTapeNext";
    QTest::newRow("戻し") << "cmdTapeBack";
    QTest::newRow("■") << "cmdTapeStop";
}

void TestTripRunner::drivingByHandEndsTheRun()
{
    QFETCH(QString, control);
    PanelRig rig;
    QVERIFY(rig.Show());
    rig.WriteRoute12();
    rig.WriteFile(QStringLiteral("12tt.csv"), kTimetable12);
    rig.WriteFile(QStringLiteral("12tp.csv"),
                  RouteFiles::EncodeTapeFile(
                      {{QStringLiteral("次は、市役所前です。"), 1, 0}, {QStringLiteral("次は、終点です。"), 1, 0}}));
    rig.panel.routeMenu()->EnterRoute(12);
    TripRunDialog* dialog = StartTrip(rig);
    QVERIFY(dialog && dialog->Running());
    auto* button = rig.panel.findChild<QAbstractButton*>(control);
    QVERIFY2(button, qPrintable(control));
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2));
    QVERIFY(!dialog->Running());
    QVERIFY(dialog->startButton->isEnabled());
    // Whatever the control did, the run adds nothing once the clock moves on.
    const int index = rig.session.currentIndex();
    // 600 trip seconds exceed the 490 of the whole trip, so a run still alive would step here. The
    // index is read after the click because a control may move it itself.
    RunFor(rig, *dialog, 600);
    QCOMPARE(rig.session.currentIndex(), index);
}

void TestTripRunner::unreadableTimetableIsSaid()
{
    PanelRig rig;
    rig.WriteRoute12();
    rig.WriteFile(QStringLiteral("12tt.csv"), "route_id,stop\n");
    rig.panel.routeMenu()->EnterRoute(12);
    QString said;
    // Answers the message box in place of a user and keeps its text. It has to be in place before
    // Open is called, or the box would wait for a click.
    DialogRunner::Scoped answer([&](QDialog& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog))
            said = box->text();
        return int(QDialog::Rejected);
    });
    rig.panel.tripRunner()->Open();
    QVERIFY(!rig.panel.tripRunner()->dialog());
    QCOMPARE(said, QStringLiteral("時刻表を読めません。\n12tt.csv: line 1: the header must start with "
                                  "trip_id,service_id,trip_headsign and name at least two stops"));
}

// A real feed's trip, converted as karuteo-gtfs converts it: at each
// departure of stop_times.txt the stop's line is spoken and the board steps,
// and not a second before.
void TestTripRunner::convertedRinkoTripRunsByItsStopTimes()
{
    PanelRig rig;
    QVERIFY(rig.Show());
    QString error;
    const std::unique_ptr<GtfsFeed> feed =
        GtfsFeed::Open(QStringLiteral(KARUTEO_SOURCE_DIR "/src/routeimport/tests/data/rinko-mlit-sample"), &error);
    QVERIFY2(feed, qPrintable(error));
    const BuiltRoute route = feed->Convert({QStringLiteral("21000-0"), -1, QString(), false}).route;
    QVERIFY2(route.ok(), qPrintable(route.error));
    error = RouteFiles::Write(route, 57, rig.dir.path(), rig.dir.path());
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // The trip's departures, from stop_times.txt itself.
    QFile stopTimes(QStringLiteral(KARUTEO_SOURCE_DIR "/src/routeimport/tests/data/rinko-mlit-sample/stop_times.txt"));
    QVERIFY(stopTimes.open(QIODevice::ReadOnly));
    const QString tripId = QStringLiteral("21000-0-平日（月～金）-002");
    QList<int> departures;
    // The third field is the departure time. The size check also passes over the empty piece that
    // follows a final newline.
    for (const QByteArray& line : stopTimes.readAll().split('\n')) {
        const QStringList fields = QString::fromUtf8(line).split(u',');
        if (fields.size() > 2 && fields[0] == tripId)
            departures << TripTime::Parse(fields[2]);
    }
    // 21 stops make 20 steps. The check also guards first() and last() below, which need a list
    // that is not empty.
    QCOMPARE(departures.size(), 21);

    rig.panel.routeMenu()->EnterRoute(57);
    rig.panel.tripRunner()->Open();
    TripRunDialog* dialog = rig.panel.tripRunner()->dialog();
    QVERIFY(dialog);
    for (int i = 0; i < dialog->tripList->topLevelItemCount(); ++i)
        if (dialog->tripList->topLevelItem(i)->text(TripRunDialog::TripId) == tripId)
            dialog->tripList->setCurrentItem(dialog->tripList->topLevelItem(i));
    dialog->speedBox->setCurrentIndex(4);  // 60×: a trip second is 1/60 s
    QTest::mouseClick(dialog->startButton, Qt::LeftButton);
    QVERIFY(dialog->Running());

    // Second by second of the trip's clock, from its start to the last stop.
    const qint64 startMs = rig.clock.monotonic;
    const int startTime = departures.first() - TripRun::kLeadSeconds;
    for (int t = startTime; t <= departures.last(); ++t) {
        // Rounds up to the first millisecond at which second t has been reached: 1 trip second
        // gives 1059 / 60 = 17 ms, where rounding down would give 16 ms, or 0.96 s. Counting from
        // startMs each time keeps the rounding from adding up.
        rig.clock.monotonic = startMs + (qint64(t - startTime) * 1000 + 59) / 60;
        dialog->Tick();
        int due = 0;
        // Counts the departures at or before t. The last stop is left out because the run ends
        // there; stops that share a time count together, as one Tick must serve them all.
        for (int k = 0; k + 1 < departures.size(); ++k)
            due += departures[k] <= t ? 1 : 0;
        QStringList expected;
        for (int k = 0; k < due; ++k)
            expected << QStringLiteral("speech.Speak(%1)").arg(route.announcements[k].Text);
        // The whole list is compared at every second, so a line spoken early, twice or out of
        // order fails at once.
        QCOMPARE(Spoken(rig.log), expected);
        QCOMPARE(int(rig.session.currentIndex()), due);
    }
    QVERIFY(!dialog->Running());
    QCOMPARE(int(rig.session.currentIndex()), 20);
}

QTEST_MAIN(TestTripRunner)
#include "tst_triprunner.moc"
