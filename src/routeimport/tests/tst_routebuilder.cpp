// The one route builder of both importers: ticket numbers by the fare-change
// rule, the records' columns, the step-sound column, the names and the
// announcements.

#include "RouteBuilder.h"

#include <QTest>

namespace {

// A route from a printed triangle: row k holds the fares from stops 1…k-1
// to stop k+1 (0-based: row k-1 lists fare(0,k) … fare(k-1,k)).
RouteInput triangle(const QList<QList<int>>& rows)
{
    // There is one stop more than there are rows, since the first stop has no row. The fares lie
    // in one flat n × n list with the boarding stop as the row, so fare(i,j) is at i*n + j: with 4
    // stops, fare(1,3) is at 1*4 + 3 = 7.
    RouteInput input;
    const int n = static_cast<int>(rows.size()) + 1;
    for (int k = 0; k < n; ++k)
        input.stops.append({QStringLiteral("停%1").arg(k + 1), QString()});
    input.fares.assign(static_cast<size_t>(n) * n, RouteInput::kNoFare);
    // Just the pairs with i < j are set; the diagonal and the way back keep kNoFare. A row that is
    // too short leaves its missing pairs at kNoFare instead of failing.
    for (int j = 1; j < n; ++j)
        for (int i = 0; i < j; ++i)
            input.fares[static_cast<size_t>(i) * n + j] = rows[j - 1].value(i, RouteInput::kNoFare);
    return input;
}

}  // namespace

// Qt Test runs the private slots as tests. One with a partner ending in _data runs once for each
// row the partner adds, so a new case is usually a new row; recordColumns and names have no
// partner and run once.
class TestRouteBuilder : public QObject {
    Q_OBJECT
private slots:
    void ticketNumbers_data();
    void ticketNumbers();
    void recordColumns();
    void soundChoice_data();
    void soundChoice();
    void limits_data();
    void limits();
    void names();
    void announcements_data();
    void announcements();
    void readingsBesideTheNames_data();
    void readingsBesideTheNames();
    void fareWarnings_data();
    void fareWarnings();
};

// A stop keeps the number of the stop before it while both have the same fare to every stop after
// the later one; at a difference the count goes up by one. The last stop issues no ticket and gets
// 0.
void TestRouteBuilder::ticketNumbers_data()
{
    QTest::addColumn<QList<QList<int>>>("rows");
    QTest::addColumn<bool>("everyStop");
    QTest::addColumn<QList<int>>("numbers");
    QTest::newRow("flat fare: one number")
        << QList<QList<int>>{{100}, {100, 100}, {100, 100, 100}} << false << QList<int>{1, 1, 1, 0};
    // To stop 3 the fare is 200 from stop 1 and 150 from stop 2, so stop 2 starts number 2. To
    // stop 4 it is 200 from stop 2 and 150 from stop 3, so stop 3 starts number 3.
    QTest::newRow("every stop a fare stage")
        << QList<QList<int>>{{150}, {200, 150}, {250, 200, 150}} << false << QList<int>{1, 2, 3, 0};
    // Stops 1 and 2 are one zone; 3 starts the next.
    QTest::newRow("zones of two stops") << QList<QList<int>>{{150}, {150, 150}, {200, 200, 150}, {200, 200, 150, 150}}
                                        << false << QList<int>{1, 1, 2, 2, 0};
    // Stop 2's fare to stop 3 is stop 1's, but not its fare to stop 4.
    QTest::newRow("a change only further on")
        << QList<QList<int>>{{150}, {150, 150}, {200, 150, 150}} << false << QList<int>{1, 2, 2, 0};
    // To stop 4, stop 1 has 150, stop 2 nothing and stop 3 again 150. Both steps are changes, and
    // stop 3 does not get stop 1's number back.
    QTest::newRow("a missing fare differs from a fare")
        << QList<QList<int>>{{150}, {150, 150}, {150, -1, 150}} << false << QList<int>{1, 2, 3, 0};
    QTest::newRow("every stop its own number")
        << QList<QList<int>>{{100}, {100, 100}, {100, 100, 100}} << true << QList<int>{1, 2, 3, 0};
}

void TestRouteBuilder::ticketNumbers()
{
    QFETCH(QList<QList<int>>, rows);
    QFETCH(bool, everyStop);
    QFETCH(QList<int>, numbers);
    RouteInput input = triangle(rows);
    input.everyStop = everyStop;
    // The numbers are compared twice, as the rule returns them and as Build writes them into the
    // records, so the two cannot drift apart unnoticed.
    QCOMPARE(RouteBuilder::TicketNumbers(input), numbers);
    const BuiltRoute built = RouteBuilder::Build(input);
    QVERIFY(built.ok());
    QList<int> written;
    for (const FareRecord& r : built.records)
        written << r.ticketNumber;
    QCOMPARE(written, numbers);
}

void TestRouteBuilder::recordColumns()
{
    // Zones {1,2}, {3,4} and {5}: 150 within a zone, 200 to the next, 250
    // from the first to the last, 180 from the second to the last.
    const BuiltRoute built = RouteBuilder::Build(triangle({{150}, {200, 200}, {200, 200, 150}, {250, 250, 180, 180}}));
    QVERIFY(built.ok());
    // Column c holds the fare from the last stop before that issued c.
    const QList<QList<int>> columns{{0, 0}, {150, 0}, {200, 0}, {200, 150}, {250, 180}};
    // Record k is the board at stop k + 1. At stop 5, column 1 holds 250, the fare from stop 2,
    // the last to issue ticket 1, and column 2 holds 180, from stop 4. At stop 3 no earlier stop
    // has issued ticket 2, so its column is still 0.
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(built.records[k].column(1), columns[k][0]);
        QCOMPARE(built.records[k].column(2), columns[k][1]);
        // Columns 3 to 149 belong to numbers this route does not issue and must be 0. The loop
        // stops before 150 because that column holds the step sound, not a fare.
        for (int c = 3; c < 150; ++c)
            QCOMPARE(built.records[k].column(c), 0);
    }
    QCOMPARE(built.summary.ticketNumbers, 2);
    QCOMPARE(built.summary.lowestFare, 150);
    QCOMPARE(built.summary.highestFare, 250);
    QCOMPARE(built.summary.pairsWithoutFare, 0);
}

// The choice is 1 for an ordinary stop, 2 for a station or a hospital and 3 for the last stop.
// Being last goes before the name, as the last row shows.
void TestRouteBuilder::soundChoice_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("last");
    QTest::addColumn<int>("choice");
    QTest::newRow("plain stop") << "本町" << false << 1;
    QTest::newRow("station") << "高岡駅前" << false << 2;
    QTest::newRow("hospital") << "市民病院" << false << 2;
    QTest::newRow("last stop") << "本町" << true << 3;
    QTest::newRow("last stop, a station") << "川崎駅西口" << true << 3;
}

void TestRouteBuilder::soundChoice()
{
    QFETCH(QString, name);
    QFETCH(bool, last);
    QFETCH(int, choice);
    QCOMPARE(RouteBuilder::SoundChoice(name, last), choice);
}

void TestRouteBuilder::limits_data()
{
    QTest::addColumn<int>("stops");
    QTest::addColumn<bool>("everyStop");
    QTest::addColumn<QString>("error");
    // Both ends of the range are tried from either side. Without everyStop the flat fares of
    // limits() need a single ticket number, so the stop count alone decides.
    QTest::newRow("one stop") << 1 << false << "the route has 1 stop; a fare data file holds 2 to 301";
    QTest::newRow("two stops") << 2 << false << "";
    QTest::newRow("301 stops") << 301 << false << "";
    QTest::newRow("302 stops") << 302 << false << "the route has 302 stops; a fare data file holds 2 to 301";
    // With everyStop, n stops need n - 1 numbers, as the last issues none: 150 stops give 149 and
    // fit, 151 give 150 and do not.
    QTest::newRow("149 numbers") << 150 << true << "";
    QTest::newRow("150 numbers") << 151 << true
                                 << "the route needs 150 ticket numbers; a fare data file holds at most 149 "
                                    "(column 150 is the step sound)";
}

void TestRouteBuilder::limits()
{
    QFETCH(int, stops);
    QFETCH(bool, everyStop);
    QFETCH(QString, error);
    RouteInput input;
    for (int k = 0; k < stops; ++k)
        input.stops.append({QStringLiteral("停"), QString()});
    input.fares.assign(static_cast<size_t>(stops) * stops, 100);
    input.everyStop = everyStop;
    const BuiltRoute built = RouteBuilder::Build(input);
    QCOMPARE(built.error, error);
    QCOMPARE(built.records.size(), error.isEmpty() ? stops : 0);
}

void TestRouteBuilder::names()
{
    RouteInput input = triangle({{100}, {100, 100}});
    // One name for each kind of change: narrow letters, half-width kana, and a character outside
    // code page 932. That last one is a surrogate pair in UTF-16, two code units that must become
    // a single 〓.
    input.stops[0].name = QStringLiteral("NTT西日本前");
    input.stops[1].name = QStringLiteral("梅ｹ丘");
    input.stops[2].name = QStringLiteral("𠮷野家前");
    BuiltRoute built = RouteBuilder::Build(input);
    QCOMPARE(built.records[0].stopName, QStringLiteral("ＮＴＴ西日本前"));
    QCOMPARE(built.records[1].stopName, QStringLiteral("梅ケ丘"));
    QCOMPARE(built.records[2].stopName, QStringLiteral("〓野家前"));
    QCOMPARE(built.summary.namesChanged, 3);
    QCOMPARE(built.warnings,
             QStringList{"stop 3 \"𠮷野家前\": a character code page 932 cannot hold is written as 〓"});

    // keepWidth turns off the widening only. The 〓 stays, since the character still has no code in
    // the page, and so one name counts as changed.
    input.keepWidth = true;
    built = RouteBuilder::Build(input);
    QCOMPARE(built.records[0].stopName, QStringLiteral("NTT西日本前"));
    QCOMPARE(built.records[1].stopName, QStringLiteral("梅ｹ丘"));
    QCOMPARE(built.records[2].stopName, QStringLiteral("〓野家前"));
    QCOMPARE(built.summary.namesChanged, 1);
}

void TestRouteBuilder::announcements_data()
{
    QTest::addColumn<int>("stops");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QStringList>("lines");  // "text|StepFlag|SoundFlag"
    // n stops give n - 1 lines, each naming the stop ahead, so the first is about stop 2. With two
    // stops the first line is also the last and leaves out the destination.
    QTest::newRow("two stops: the last-line form only") << 2 << "" << QStringList{"次は、終点、停２です。|1|3"};
    // An empty destination is replaced by the last stop's name. The line that names the
    // destination has SoundFlag 2, the plain one 1 and the last 3. Digits come out full-width, 停4
    // as 停４.
    QTest::newRow("destination from the last stop")
        << 4 << ""
        << QStringList{"停４行きです。次は、停２です。|1|2", "次は、停３です。|1|1", "次は、終点、停４です。|1|3"};
    QTest::newRow("a headsign") << 3 << "駅前"
                                << QStringList{"駅前行きです。次は、停２です。|1|2", "次は、終点、停３です。|1|3"};
}

void TestRouteBuilder::announcements()
{
    QFETCH(int, stops);
    QFETCH(QString, destination);
    QFETCH(QStringList, lines);
    RouteInput input;
    for (int k = 0; k < stops; ++k)
        input.stops.append({QStringLiteral("停%1").arg(k + 1), QString()});
    input.fares.assign(static_cast<size_t>(stops) * stops, 100);
    input.destination = destination;
    const BuiltRoute built = RouteBuilder::Build(input);
    QStringList got;
    for (const AnnounceLine& l : built.announcements)
        got << QStringLiteral("%1|%2|%3").arg(l.Text).arg(l.StepFlag).arg(l.SoundFlag);
    QCOMPARE(got, lines);
}

// Three stops 停1..停3 with the row's readings ("" for none): the lines name
// the stops as the board does, the readings go beside them as
// "written,reading", trimmed and each word once.
void TestRouteBuilder::readingsBesideTheNames_data()
{
    QTest::addColumn<QStringList>("stopReadings");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("destinationReading");
    QTest::addColumn<QStringList>("readings");
    QTest::addColumn<QStringList>("warnings");
    QTest::newRow("none") << QStringList{"", "", ""} << ""
                          << "" << QStringList() << QStringList();
    // The listed names are widened like those in the lines, 停１ for 停1, so that a listed word
    // matches the text it belongs to.
    QTest::newRow("stops, trailing spaces trimmed")
        << QStringList{"ていいち", "ていに  ", " テイサン"} << ""
        << "" << QStringList{"停１,ていいち", "停２,ていに", "停３,テイサン"} << QStringList();
    // The middle dot and the ideographic space are dropped from inside a reading too, not just at
    // its ends.
    QTest::newRow("words parted by ・ and spaces")
        << QStringList{"", "てい・に", "てい　さん"} << ""
        << "" << QStringList{"停２,ていに", "停３,ていさん"} << QStringList();
    QTest::newRow("a destination") << QStringList{"", "", ""} << "駅前"
                                   << "えきまえ " << QStringList{"駅前,えきまえ"} << QStringList();
    QTest::newRow("not kana") << QStringList{"", "てい2", ""} << ""
                              << "" << QStringList()
                              << QStringList{
                                     "stop 2 \"停2\": its reading \"てい2\" is not in kana alone; the "
                                     "announcements read the name"};
    QTest::newRow("a name with a space") << QStringList{"", "", ""} << "駅 前"
                                         << "えきまえ" << QStringList()
                                         << QStringList{
                                                "the destination \"駅 前\": the name holds a comma or a "
                                                "space, so its reading cannot be listed; the announcements "
                                                "read the name"};
}

void TestRouteBuilder::readingsBesideTheNames()
{
    QFETCH(QStringList, stopReadings);
    QFETCH(QString, destination);
    QFETCH(QString, destinationReading);
    QFETCH(QStringList, readings);
    QFETCH(QStringList, warnings);
    RouteInput input;
    for (int k = 0; k < 3; ++k)
        input.stops.append({QStringLiteral("停%1").arg(k + 1), stopReadings[k]});
    input.fares.assign(9, 100);
    input.destination = destination;
    input.destinationReading = destinationReading;
    const BuiltRoute built = RouteBuilder::Build(input);
    QStringList got;
    for (const RouteStop& r : built.readings)
        got << r.name + u',' + r.reading;
    QCOMPARE(got, readings);
    QCOMPARE(built.warnings, warnings);
    // The names, never the readings, in the lines.
    const QString last = built.announcements.last().Text;
    // Three stops give two lines, so last() has one to return. No row's destination or reading
    // changes this line.
    QCOMPARE(last, QStringLiteral("次は、終点、停３です。"));
}

void TestRouteBuilder::fareWarnings_data()
{
    QTest::addColumn<QList<QList<int>>>("rows");
    QTest::addColumn<bool>("everyStop");
    QTest::addColumn<QStringList>("warnings");
    QTest::newRow("all fares") << QList<QList<int>>{{150}, {200, 150}} << false << QStringList();
    // With no fare anywhere this one line takes the place of both the stop list and the pair list.
    QTest::newRow("no fare at all, said once") << QList<QList<int>>{{-1}, {-1, -1}} << false
                                               << QStringList{
                                                      "the route has no fare at all: the board shows no fare "
                                                      "at any stop"};
    // 停2 alone is listed: 停4 has no fares onwards either, but it also has no later stop.
    QTest::newRow("a stop with nothing onwards")
        << QList<QList<int>>{{150}, {200, -1}, {250, -1, 150}} << false
        << QStringList{"no fare from these boarding stops to any later stop: 停2 (1 stop)",
                       "2 stop pairs without a fare: 停2 → 停3, 停2 → 停4"};
    QTest::newRow("the first pairs only")
        << QList<QList<int>>{{-1}, {-1, 150}, {-1, 150, 150}, {-1, 150, 150, 150}} << false
        << QStringList{"no fare from these boarding stops to any later stop: 停1 (1 stop)",
                       "4 stop pairs without a fare: 停1 → 停2, 停1 → 停3, 停1 → 停4, …"};

    // 36 ticket numbers, as a real 37-stop route of one operator has.
    QList<QList<int>> rows;
    // Rows of 1 to 36 fares make 37 stops and, with everyStop, 36 numbers, six more than the 30
    // cells.
    for (int k = 1; k < 37; ++k)
        rows << QList<int>(k, 100);
    QTest::newRow("36 ticket numbers") << rows << true
                                       << QStringList{
                                              "36 ticket numbers: the board shows 30 cells, so no fare shows "
                                              "for tickets 31 to 36"};

    // Eleven stops without a fare onwards: ten names, then the count.
    QList<QList<int>> stranded;
    // Twelve rows make 13 stops and 13 * 12 / 2 = 78 pairs, at first all without a fare.
    for (int k = 1; k < 13; ++k)
        stranded << QList<int>(k, -1);
    // This is fare(11,12). It leaves 77 pairs and stops 1 to 11 without a fare, and keeps the
    // route from counting as one with no fare at all, which gives a different warning.
    stranded[11][11] = 100;  // from stop 12 to stop 13 only
    QStringList names;
    for (int k = 1; k <= 10; ++k)
        names << QStringLiteral("停%1").arg(k);
    QTest::newRow("more than ten stops without a fare onwards")
        << stranded << false
        << QStringList{"no fare from these boarding stops to any later stop: " + names.join(QStringLiteral(", "))
                           + " and 1 more (11 stops)",
                       "77 stop pairs without a fare: 停1 → 停2, 停1 → 停3, 停1 → 停4, …"};
}

void TestRouteBuilder::fareWarnings()
{
    QFETCH(QList<QList<int>>, rows);
    QFETCH(bool, everyStop);
    RouteInput input = triangle(rows);
    input.everyStop = everyStop;
    input.keepWidth = true;  // the board names as the test writes them
    const BuiltRoute r = RouteBuilder::Build(input);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QTEST(r.FareWarnings(), "warnings");
}

// Runs without an application object. The .moc include after it is needed because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestRouteBuilder)
#include "tst_routebuilder.moc"
