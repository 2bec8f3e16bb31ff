/*
 * Checks the timetable reader and writer from the smallest part up: single times, whole files held
 * in memory, refusals with their exact messages, a round trip through Encode, the order of trips,
 * and last the reading from disk. Most cases call Parse directly on bytes, so they need no files.
 * The disk test relies on POSIX calls and on /dev/zero.
 */
#include "TripTimetable.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestTripTimetable : public QObject {
    Q_OBJECT
private slots:
    void times_data();
    void times();
    void readsTrips();
    void refusals_data();
    void refusals();
    void encodeReadsBack();
    void ordersByFirstDeparture();
    void readsOnlyRegularFiles();
};

void TestTripTimetable::times_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds");
    QTest::newRow("morning") << "07:05:30" << 7 * 3600 + 5 * 60 + 30;
    QTest::newRow("one-digit hour") << "7:05:30" << 7 * 3600 + 5 * 60 + 30;
    QTest::newRow("past midnight of the service day") << "25:10:00" << 25 * 3600 + 10 * 60;
    QTest::newRow("blanks around") << " 08:00:00 " << 8 * 3600;
    // An empty text is a stop without a time and not an error, so it gives kNoTime where the rows
    // below give -2.
    QTest::newRow("empty") << "" << int(TimetableTrip::kNoTime);
    QTest::newRow("minutes past 59") << "07:60:00" << -2;
    QTest::newRow("no seconds") << "07:05" << -2;
    // "+5" has the right length and toInt would take it; the digit check is what refuses it.
    QTest::newRow("sign") << "07:+5:00" << -2;
    QTest::newRow("words") << "noon" << -2;
}

void TestTripTimetable::times()
{
    QFETCH(QString, text);
    QFETCH(int, seconds);
    QCOMPARE(TripTime::Parse(text), seconds);
    // Compares seconds and not text, because "7:05:30" comes back from Format as "07:05:30". The
    // negative results are no times and are not formatted.
    if (seconds >= 0)
        QCOMPARE(TripTime::Parse(TripTime::Format(seconds)), seconds);
}

void TestTripTimetable::readsTrips()
{
    // One file with many forms at once: a byte order mark, CRLF line ends, a comma inside quotes,
    // a blank line between trips, an empty time in mid-row, doubled quotes and a short row.
    const QByteArray file =
        "\xEF\xBB\xBFtrip_id,service_id,trip_headsign,川崎駅西口,\"本町,二丁目\",若葉台団地\r\n"
        "t1,weekday,若葉台団地行き,07:00:00,07:04:00,07:15:00\r\n"
        "\r\n"
        "t2,weekday,,24:30:00,,24:50:00\r\n"
        "t3,holiday,\"\"\"急行\"\"\",08:00:00\r\n";
    const TripTimetable table = TripTimetable::Parse(file);
    QVERIFY2(table.ok(), qPrintable(table.error));
    QCOMPARE(table.stopNames, (QStringList{"川崎駅西口", "本町,二丁目", "若葉台団地"}));
    QCOMPARE(table.trips.size(), 3);
    QCOMPARE(table.trips[0].headsign, QStringLiteral("若葉台団地行き"));
    QCOMPARE(table.trips[0].departures, (QList<int>{25200, 25440, 26100}));
    // 24:30:00 is 24 * 3600 + 30 * 60 = 88200: times past midnight go on counting from the start
    // of the service day.
    QCOMPARE(table.trips[1].departures, (QList<int>{88200, TimetableTrip::kNoTime, 89400}));
    // The outer quotes enclose the field and each doubled pair inside gives one quote.
    QCOMPARE(table.trips[2].headsign, QStringLiteral("\"急行\""));
    // A short row reads its missing stops as without a time.
    QCOMPARE(table.trips[2].departures, (QList<int>{28800, TimetableTrip::kNoTime, TimetableTrip::kNoTime}));
    QCOMPARE(table.Find(QStringLiteral("t2")), 1);
    QCOMPARE(table.Find(QStringLiteral("t9")), -1);
}

void TestTripTimetable::refusals_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");
    const QByteArray header = "trip_id,service_id,trip_headsign,A,B\n";
    QTest::newRow("empty") << QByteArray() << "the file is empty";
    QTest::newRow("another header")
        << QByteArray("route_id,A,B\n")
        << "line 1: the header must start with trip_id,service_id,trip_headsign and name at least two stops";
    // Four fields, one short of the least a header may have.
    QTest::newRow("one stop") << QByteArray("trip_id,service_id,trip_headsign,A\n")
                              << "line 1: the header must start with trip_id,service_id,trip_headsign and name at "
                                 "least two stops";
    QTest::newRow("too many fields") << header + "t1,s,h,07:00:00,07:05:00,07:09:00\n"
                                     << "line 2: 6 fields where the header has 5";
    // Stops are counted from 1 in the message, without the three leading columns.
    QTest::newRow("no time") << header + "t1,s,h,07:00:00,soon\n"
                             << "line 2: \"soon\" at stop 2 is no time of the form HH:MM:SS";
    QTest::newRow("trip twice") << header + "t1,s,h,07:00:00,07:05:00\nt1,s,h,08:00:00,08:05:00\n"
                                << "line 3: trip_id t1 is given twice";
    QTest::newRow("no trip_id") << header + ",s,h,07:00:00,07:05:00\n"
                                << "line 2: the trip has no trip_id";
    // The quote opens before t1 and takes in every comma up to the end of the line, where it is
    // still open.
    QTest::newRow("open quote") << header + "\"t1,s,h,07:00:00,07:05:00\n"
                                << "line 2: a quoted field is not closed where it should be";
    // 0x96 is a continuation byte in UTF-8 and cannot begin a character, so decoding fails before
    // any line is looked at and the message has no line number.
    QTest::newRow("not UTF-8") << QByteArray("trip_id,service_id,trip_headsign,\x96\x7B\x92\xAC,B\n")
                               << "the file is not UTF-8 text";
}

void TestTripTimetable::refusals()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    const TripTimetable table = TripTimetable::Parse(file);
    QVERIFY(!table.ok());
    // Compares the whole message, so any change of wording in Parse has to be made here too.
    QCOMPARE(table.error, error);
}

void TestTripTimetable::encodeReadsBack()
{
    TripTimetable table;
    // The names and the first trip's id hold the characters that need quoting, commas and quotes.
    // The trips add empty fields, a stop without a time and a time past 24:00:00.
    table.stopNames = {QStringLiteral("中央駅前"), QStringLiteral("本町,三丁目"), QStringLiteral("\"橋\"")};
    table.trips << TimetableTrip{QStringLiteral("a,1"),
                                 QStringLiteral("平日"),
                                 QStringLiteral("若葉台団地"),
                                 {25200, TimetableTrip::kNoTime, 90000}};
    table.trips << TimetableTrip{QStringLiteral("b"), QString(), QString(), {26000, 26100, 26200}};
    const TripTimetable back = TripTimetable::Parse(TripTimetable::Encode(table));
    QVERIFY2(back.ok(), qPrintable(back.error));
    QCOMPARE(back.stopNames, table.stopNames);
    // QCOMPARE leaves the test when it fails, so the loop below does not index a list that is too
    // short.
    QCOMPARE(back.trips.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(back.trips[i].tripId, table.trips[i].tripId);
        QCOMPARE(back.trips[i].serviceId, table.trips[i].serviceId);
        QCOMPARE(back.trips[i].headsign, table.trips[i].headsign);
        QCOMPARE(back.trips[i].departures, table.trips[i].departures);
    }
    // 90000 seconds must be written as hour 25; a wrapped 01:00:00 would read back as 3600.
    QVERIFY(TripTimetable::Encode(table).contains("25:00:00"));
}

void TestTripTimetable::ordersByFirstDeparture()
{
    const TripTimetable table = TripTimetable::Parse(
        "trip_id,service_id,trip_headsign,A,B\n"
        "late,s,,09:00:00,09:10:00\n"
        "none,s,,,\n"
        "early,s,,,06:10:00\n"
        "same,s,,09:00:00,09:05:00\n");
    QVERIFY2(table.ok(), qPrintable(table.error));
    // The trip at index 2 leads with 06:10, taken from its second stop. Indices 0 and 3 tie at
    // 09:00 and keep file order, and index 1 has no time and goes last.
    QCOMPARE(table.ByFirstDeparture(), (QList<int>{2, 0, 3, 1}));
}

void TestTripTimetable::readsOnlyRegularFiles()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("12tt.csv"));
    // Opening a pipe for reading normally waits for a writer, and there is none here, so Read has
    // to recognise it without such a wait.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QCOMPARE(TripTimetable::Read(pipe).error, pipe + QStringLiteral(" is a named pipe, not a file"));

    const QString device = dir.filePath(QStringLiteral("13tt.csv"));
    // The link leads to a device that never runs out of bytes. The message names the link's own
    // path, not its target.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), device));
    QCOMPARE(TripTimetable::Read(device).error, device + QStringLiteral(" is a device, not a file"));

    const QString dangling = dir.filePath(QStringLiteral("14tt.csv"));
    // The target is never created, and the error must differ from that of a path where nothing
    // exists, tested next.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.csv")), dangling));
    QCOMPARE(TripTimetable::Read(dangling).error, dangling + QStringLiteral(" is a link to nothing"));

    const QString missing = dir.filePath(QStringLiteral("15tt.csv"));
    QCOMPARE(TripTimetable::Read(missing).error, missing + QStringLiteral(": cannot read: No such file or directory"));

    QFile good(dir.filePath(QStringLiteral("16tt.csv")));
    QVERIFY(good.open(QIODevice::WriteOnly));
    good.write("trip_id,service_id,trip_headsign,A,B\nt1,s,,07:00:00,07:01:00\n");
    // Closing writes out the buffered text, so that Read finds the full file.
    good.close();
    QVERIFY(TripTimetable::Read(good.fileName()).ok());
    // The stem "16" and the fixed ending must lead to the very file written above.
    QCOMPARE(TripTimetable::PathFor(dir.path(), QStringLiteral("16")), good.fileName());
}

QTEST_APPLESS_MAIN(TestTripTimetable)
#include "tst_triptimetable.moc"
