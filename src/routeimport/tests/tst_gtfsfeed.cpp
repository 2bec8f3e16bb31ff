// Reading GTFS / GTFS-JP feeds: the route table, the stop pattern, names,
// readings and fares of a route, and one clear line for a broken feed. The
// real feeds are copies in data/ (see its README).

#include "FeedArchive.h"
#include "FeedFixture.h"
#include "GtfsFeed.h"

#include <QTest>

#include <sys/stat.h>

// Opens feeds with GtfsFeed::Open, converts a route with Convert and compares names, fares,
// announcements, readings, timetable, warnings and errors with literal values. Some feeds are the
// copies read through RealFeed; the others start from SmallFeed, with one or more files replaced
// or removed, and are written to a temporary folder or a zip. A broken feed may fail in Open,
// which gives no feed and sets the error text, or only in Convert, which sets route.error, so the
// tests of broken feeds accept the message from either. The tables of the _data functions drive
// the tests of the same name.
Q_DECLARE_METATYPE(FeedFiles)
Q_DECLARE_METATYPE(ConvertOptions)

namespace {

// What Open gave: a feed, or a null pointer and the message that says why.
struct Opened {
    std::unique_ptr<GtfsFeed> feed;
    QString error;
};

// Writes the files to the folder "feed" inside dir and opens it. The caller keeps dir alive, since
// QTemporaryDir deletes its folder when destroyed, and may open the same folder again, as
// stopPattern does.
Opened openFiles(const QTemporaryDir& dir, const FeedFiles& files)
{
    const QString folder = dir.filePath(QStringLiteral("feed"));
    // WriteFeedFolder writes the files it is given and deletes nothing, so a file left by an
    // earlier call on the same dir would still be there in a test that removed it.
    QDir(folder).removeRecursively();
    WriteFeedFolder(folder, files);
    Opened o;
    o.feed = GtfsFeed::Open(folder, &o.error);
    return o;
}

// Joins the fields of one route with bars so that a whole route compares as one string. A field
// without a value stays visible as two bars side by side, as the missing direction does in
// "こみちオレンジルート||3|31".
QString row(const FeedRoute& r)
{
    return QStringList{r.routeId,
                       r.boardNumber,
                       r.shortName,
                       r.longName,
                       r.directionId,
                       QString::number(r.tripCount),
                       QString::number(r.stopCount),
                       r.firstStop,
                       r.lastStop}
        .join(u'|');
}

// Column c of every record, in order.
QList<int> column(const BuiltRoute& route, int c)
{
    // Columns count from 1 here: column(route, 1) lists the fares from the first stop, one value
    // for each stop of the route.
    QList<int> values;
    for (const FareRecord& r : route.records)
        values << r.column(c);
    return values;
}

// The ticket number each stop issues, in stop order. Neighbours with the same number share their
// fares, and the last stop, where nobody boards, has 0.
QList<int> tickets(const BuiltRoute& route)
{
    QList<int> values;
    for (const FareRecord& r : route.records)
        values << r.ticketNumber;
    return values;
}

}  // namespace

// Each test writes or opens its own feed, so none needs another to have run before it. zipLayouts
// is the one that changes the current directory of the process.
class TestGtfsFeed : public QObject {
    Q_OBJECT
private slots:
    void routeTable_data();
    void routeTable();
    void rinkoZoneFares();
    void takaokaFlatFare();
    void aitBrokenHeader();
    void zipLayouts_data();
    void zipLayouts();
    void fareRules_data();
    void fareRules();
    void stopPattern_data();
    void stopPattern();
    void translationsGtfsLayout();
    void lenientText();
    void platformsOfOneStop();
    void badFeeds_data();
    void badFeeds();
    void numberFromName_data();
    void numberFromName();
    void notFiles_data();
    void notFiles();
    void emptyOptionalFiles();
    void duplicateZipEntries();
    void zipBomb();
    void codePage932();
    void rows_data();
    void rows();
    void fareRulesHeaderCut();
    void carriageReturnInAField();
    void rinkoTimetable();
    void timetableOfThePattern();
};

// Each expected string has the fields in the order in which row() joins them: id, board number,
// short name, long name, direction, trips, stops, first stop and last stop.
void TestGtfsFeed::routeTable_data()
{
    QTest::addColumn<QString>("feed");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("rinko: parent stations, sequence from 0")
        << "rinko-mlit-sample"
        << QStringList{"25000-1|56|川56|矢向末吉橋循環|1|3|22|川崎駅西口|川崎駅西口",
                       "21000-0|57|川57|末吉橋矢向循環|0|3|21|川崎駅西口|川崎駅西口"};
    // A short name without digits gives "-" as the board number, and a feed without directions
    // leaves that field empty.
    QTest::newRow("takaoka: no digits, no direction, spaces in a header")
        << "takaoka-komichi"
        << QStringList{"KomichiOrange|-|オレンジ|こみちオレンジルート||3|31|高岡駅前|高岡駅前",
                       "KomichiBlue|-|ブルー|こみちブルールート||3|40|高岡駅前|高岡駅前"};
    // The fare_rules.txt of this feed has a broken header, as aitBrokenHeader shows, yet its
    // routes are listed: the fare files matter only when a route is converted.
    QTest::newRow("ait: routes need no fare file")
        << "ait-shuttle"
        << QStringList{"R1000|-|大学行|八草キャンパス行シャトルバス|0|3|3|大学行バスのりば|バスおりば上",
                       "R2000|-|八草駅行|八草駅行シャトルバス|1|3|2|八草駅行バスのりば|大学行バスのりば"};
}

// Compares the whole list, so the order of the routes and their number are checked as well.
void TestGtfsFeed::routeTable()
{
    QFETCH(QString, feed);
    QFETCH(QStringList, rows);
    QString error;
    const std::unique_ptr<GtfsFeed> f = GtfsFeed::Open(RealFeed(feed), &error);
    QVERIFY2(f, qPrintable(error));
    QStringList got;
    for (const FeedRoute& r : f->Routes())
        got << row(r);
    QCOMPARE(got, rows);
}

// Follows one real route through the whole conversion: names, ticket numbers, fares, announcements
// and readings, and then the same route with its platforms kept.
void TestGtfsFeed::rinkoZoneFares()
{
    QString error;
    const std::unique_ptr<GtfsFeed> f = GtfsFeed::Open(RealFeed(QStringLiteral("rinko-mlit-sample")), &error);
    QVERIFY2(f, qPrintable(error));
    // Direction -1 and no trip id leave the choice of the stop pattern to Convert.
    const FeedConversion c = f->Convert({QStringLiteral("21000-0"), -1, QString(), false});
    QVERIFY2(c.route.ok(), qPrintable(c.route.error));
    // Taken from the digits in the short name 川57.
    QCOMPARE(c.suggestedNumber, 57);
    const BuiltRoute& r = c.route;
    QCOMPARE(r.records.size(), 21);
    // Platforms show their parent station's name.
    QCOMPARE(r.records.first().stopName, QStringLiteral("川崎駅西口"));
    // The route is a loop, so its first and last records carry the same name and only their
    // position tells them apart.
    QCOMPARE(r.records.last().stopName, QStringLiteral("川崎駅西口"));
    // A stop without a parent station is named without its platform.
    QCOMPARE(r.records[1].stopName, QStringLiteral("南幸町二丁目"));
    // One number per fare zone: two stops a zone on this route.
    QCOMPARE(tickets(r), (QList<int>{1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 8, 9, 9, 9, 10, 0}));
    // From the first stop: the fares of fare_rules' rows from 1510-59.
    QCOMPARE(column(r, 1), (QList<int>{0,   190, 200, 200, 210, 210, 220, 220, 230, 230, 240,
                                       240, 250, 250, 260, 260, 260, 270, 270, 270, 280}));
    // Column 10 holds the fares from the stop that issued number 10, the last but one, so the last
    // stop shows the 190 yen of that single hop. No stop issued number 11, and its column stays 0.
    QCOMPARE(r.records[20].column(10), 190);
    QCOMPARE(r.records[20].column(11), 0);
    QCOMPARE(column(r, 150), (QList<int>{2, 1, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 3}));
    // Every pair of an earlier and a later stop found a fare, so none of the zeros above stands
    // for a missing one.
    QCOMPARE(r.summary.pairsWithoutFare, 0);
    QCOMPARE(r.summary.lowestFare, 190);
    QCOMPARE(r.summary.highestFare, 280);
    // The names as the board shows them; the readings of translations.txt
    // beside them, the parent station's for its platforms, and those of the
    // words in the headsign.
    QCOMPARE(r.announcements.size(), 20);
    // The first line also names the destination, taken from the trip's headsign, before it names
    // the second stop.
    QCOMPARE(r.announcements.first(),
             (AnnounceLine{QStringLiteral("末吉橋矢向循環行きです。次は、南幸町二丁目です。"), 1, 2}));
    // Line k goes with record k + 1, as the first stop is not announced: the 21 stops give 20
    // lines, and announcements[7] names records[8].
    QCOMPARE(r.announcements[1], (AnnounceLine{QStringLiteral("次は、南幸町です。"), 1, 1}));
    // translations.txt reads 末吉橋, not 末吉橋１番のりば: the bare name's reading.
    QCOMPARE(r.records[8].stopName, QStringLiteral("末吉橋"));
    QCOMPARE(r.announcements[7], (AnnounceLine{QStringLiteral("次は、末吉橋です。"), 1, 1}));
    // The order counts: the names of stops along the route first, then the words found in the
    // headsign. 川崎駅西口 opens and closes the loop but is listed once.
    QCOMPARE(r.readings, (QList<RouteStop>{{QStringLiteral("川崎駅西口"), QStringLiteral("かわさきえきにしぐち")},
                                           {QStringLiteral("末吉橋"), QStringLiteral("すえよしばし")},
                                           {QStringLiteral("循環"), QStringLiteral("じゅんかん")},
                                           {QStringLiteral("矢向"), QStringLiteral("やこう")}}));

    // --keep-platform: the names as the feed gives them.
    ConvertOptions keep{QStringLiteral("21000-0"), -1, QString(), false};
    // Convert can be called again on the same feed with other options, so the two results below
    // differ by this switch alone.
    keep.keepPlatform = true;
    const BuiltRoute kept = f->Convert(keep).route;
    QCOMPARE(kept.records[1].stopName, QStringLiteral("南幸町二丁目１番のりば"));
    QCOMPARE(kept.records[8].stopName, QStringLiteral("末吉橋１番のりば"));
    QCOMPARE(kept.announcements[7], (AnnounceLine{QStringLiteral("次は、末吉橋１番のりばです。"), 1, 1}));
    QCOMPARE(kept.records.first().stopName, QStringLiteral("川崎駅西口"));
    // Keeping the platform may change the names but no fare and no other column, so the records
    // are compared one by one.
    for (int k = 0; k < r.records.size(); ++k)
        QCOMPARE(kept.records[k].columns, r.records[k].columns);
    // The last line adds 終点 and ends in 3, where the first line has 2 and the lines checked
    // between them have 1.
    QCOMPARE(r.announcements.last(), (AnnounceLine{QStringLiteral("次は、終点、川崎駅西口です。"), 1, 3}));
}

// The other extreme to the zone fares: one price for the whole route, which needs a single ticket
// number.
void TestGtfsFeed::takaokaFlatFare()
{
    QString error;
    const std::unique_ptr<GtfsFeed> f = GtfsFeed::Open(RealFeed(QStringLiteral("takaoka-komichi")), &error);
    QVERIFY2(f, qPrintable(error));
    const FeedConversion c = f->Convert({QStringLiteral("KomichiOrange"), -1, QString(), false});
    QVERIFY2(c.route.ok(), qPrintable(c.route.error));
    // 0 means that the name offers no number, here because オレンジ holds no digit.
    QCOMPARE(c.suggestedNumber, 0);
    QCOMPARE(c.route.summary.ticketNumbers, 1);
    QCOMPARE(c.route.summary.lowestFare, 100);
    QCOMPARE(c.route.summary.highestFare, 100);
    // One value for each of the 31 stops. The first stays 0, as no passenger arrives at the first
    // stop with a ticket of this route.
    QList<int> expected(31, 100);
    expected[0] = 0;
    QCOMPARE(column(c.route, 1), expected);
    // With a single ticket number no stop fills column 2, so it is 0 all the way down.
    QCOMPARE(column(c.route, 2), QList<int>(31, 0));
}

// The feed opens, and the fault shows only on conversion, when the fares are needed. The message
// quotes the header and writes the tab in it as <TAB>, since a bare tab would be invisible to the
// reader.
void TestGtfsFeed::aitBrokenHeader()
{
    QString error;
    const std::unique_ptr<GtfsFeed> f = GtfsFeed::Open(RealFeed(QStringLiteral("ait-shuttle")), &error);
    QVERIFY2(f, qPrintable(error));
    const FeedConversion c = f->Convert({QStringLiteral("R1000"), -1, QString(), false});
    QCOMPARE(c.route.error, QStringLiteral("fare_rules.txt: line 1: broken header: there is no fare_id column (the "
                                           "line reads \"fare_rules,route_id<TAB>,origin_id,destination_id\")"));
    // An error leaves no half-built route behind.
    QVERIFY(c.route.records.isEmpty());
}

// inner is put before the name of each file of the sample, other is one more entry for the zip,
// and error is what Open must report, empty when it must succeed.
void TestGtfsFeed::zipLayouts_data()
{
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("error");
    QTest::newRow("at the root") << ""
                                 << ""
                                 << "";
    QTest::newRow("in one folder") << "rinko/"
                                   << ""
                                   << "";
    // The Finder's archiver adds such companion entries. Its name is ._stops.txt and not
    // stops.txt, and it lies two folders deep, so it must not count as a second feed.
    QTest::newRow("a macOS folder beside it") << "rinko/"
                                              << "__MACOSX/rinko/._stops.txt"
                                              << "";
    // The extra entry holds a single letter; its name alone makes it a second feed, and the reader
    // does not choose between the two.
    QTest::newRow("two feeds") << "a/"
                               << "b/stops.txt"
                               << "feed.zip: holds more than one feed";
    // The search goes to the root and one folder down, no further, so a/b/stops.txt is not found.
    QTest::newRow("two folders deep") << "a/b/"
                                      << ""
                                      << "feed.zip: no stops.txt at the root of the zip nor in a folder inside; is "
                                         "it a GTFS feed?";
}

// Packs the real sample in the layout of the row and opens the zip. Where that succeeds, the two
// routes of the sample must be there.
void TestGtfsFeed::zipLayouts()
{
    QFETCH(QString, inner);
    QFETCH(QString, other);
    QFETCH(QString, error);
    QTemporaryDir dir;
    FeedFiles files = ReadFeedFolder(RealFeed(QStringLiteral("rinko-mlit-sample")), inner);
    if (!other.isEmpty())
        files.insert(other, "x");
    WriteZip(dir.filePath(QStringLiteral("feed.zip")), files);
    // Lets Open take the bare name feed.zip. Messages start with the path as it was given, and the
    // random name of the temporary folder could not be written into the table.
    QDir::setCurrent(dir.path());
    QString got;
    const std::unique_ptr<GtfsFeed> f = GtfsFeed::Open(QStringLiteral("feed.zip"), &got);
    QCOMPARE(got, error);
    // A feed and an error exclude each other: Open returns null exactly when it sets a message.
    QCOMPARE(f != nullptr, error.isEmpty());
    if (f)
        QCOMPARE(f->Routes().size(), 2);
}

// The stops s1, s2, s3 lie in zones A, B, C. A fare of -1 in these rows means that no rule gives
// the pair a fare. The rows fix how a rule is chosen: each field it fills in must match, then the
// rule with more fields wins, then the lower price.
void TestGtfsFeed::fareRules_data()
{
    QTest::addColumn<QByteArray>("rules");      // fare_rules.txt; "none" for no file
    QTest::addColumn<QByteArray>("prices");     // fare_attributes.txt rows
    QTest::addColumn<QList<int>>("fromFirst");  // fares from stop 1 to stops 2 and 3
    QTest::addColumn<int>("secondToThird");
    QTest::addColumn<QStringList>("warnings");
    const QByteArray head = "fare_id,route_id,origin_id,destination_id,contains_id\n";
    const QByteArray prices = "f150,150\nf200,200\nf90,90\n";
    QTest::newRow("origin and destination") << head + "f150,r1,A,B,\nf200,r1,A,C,\nf90,r1,B,C,\n"
                                            << prices << QList<int>{150, 200} << 90 << QStringList();
    QTest::newRow("route only, one price") << head + "f150,r1,,,\n"
                                           << prices << QList<int>{150, 150} << 150 << QStringList();
    // From A to C all three rules match with one, two and three fields, and the fullest gives 90.
    // A to B and B to C match the first rule alone and cost 150.
    QTest::newRow("more fields win over fewer") << head + "f150,r1,,,\nf200,,A,C,\nf90,r1,A,C,\n"
                                                << prices << QList<int>{150, 90} << 150 << QStringList();
    // Both rules fill in the route and the origin, so 150 wins over 200. Neither starts in B,
    // which leaves the pair from stop 2 to stop 3 without a fare.
    QTest::newRow("equal fields: the lowest price") << head + "f200,r1,A,,\nf150,r1,A,,\n"
                                                    << prices << QList<int>{150, 150} << -1 << QStringList();
    // The first rule belongs to r9 and drops out. The second asks only for destination C, so both
    // pairs that end there cost 200 and A to B has none.
    QTest::newRow("another route's rule does not match") << head + "f150,r9,,,\nf200,,,C,\n"
                                                         << prices << QList<int>{-1, 200} << 200 << QStringList();
    // Were contains_id ignored instead, the second row would pass as a plain rule for the route.
    // It is left out and counted, and 150 holds everywhere.
    QTest::newRow("contains_id rows are skipped")
        << head + "f150,r1,,,\nf200,r1,,,B\n"
        << prices << QList<int>{150, 150} << 150
        << QStringList{
               "fare_rules.txt: 1 row with a contains_id skipped (fares by the zones a trip passes are not "
               "read)"};
    // Without rules a single price can only mean the whole feed, so it is taken for each pair.
    QTest::newRow("no rules, one price") << QByteArray("none") << QByteArray("f120,120\n") << QList<int>{120, 120}
                                         << 120 << QStringList();
    // Each price line is nine bytes long, so left(18) keeps the first two. With two prices and no
    // rules nothing says which applies, and none is guessed.
    QTest::newRow("no rules, two prices")
        << QByteArray("none") << prices.left(18) << QList<int>{-1, -1} << -1
        << QStringList{"fare_rules.txt is missing and fare_attributes.txt holds 2 fares, so no stop pair has a fare"};
    // A fraction of zero is still a whole number of yen; badFeeds has 199.5 refused.
    QTest::newRow("a price written 150.0")
        << head + "f150,r1,,,\n"
        << QByteArray("f150,150.0\n") << QList<int>{150, 150} << 150 << QStringList();
}

// Converts r1 with the rules and prices of the row, then reads the three fares of the three stops
// back from the records.
void TestGtfsFeed::fareRules()
{
    QFETCH(QByteArray, rules);
    QFETCH(QByteArray, prices);
    QFETCH(QList<int>, fromFirst);
    QFETCH(int, secondToThird);
    QFETCH(QStringList, warnings);
    FeedFiles files = SmallFeed();
    // The conversion gets by with these two columns; the others of fare_attributes.txt may be
    // missing.
    files[QStringLiteral("fare_attributes.txt")] = "fare_id,price\n" + prices;
    if (rules == "none")
        files.remove(QStringLiteral("fare_rules.txt"));
    else
        files[QStringLiteral("fare_rules.txt")] = rules;
    QTemporaryDir dir;
    const Opened o = openFiles(dir, files);
    QVERIFY2(o.feed, qPrintable(o.error));
    const FeedConversion c = o.feed->Convert({QStringLiteral("r1"), -1, QString(), false});
    QVERIFY2(c.route.ok(), qPrintable(c.route.error));
    // A record shows a missing fare as 0, so the -1 of the table is turned into that before
    // comparing. The count of such pairs is checked further down.
    auto shown = [](int fare) { return fare < 0 ? 0 : fare; };
    // Column 1 holds the fares from stop 1; stop 3's column 2 the one from
    // stop 2 when stop 2 issued a number of its own.
    QCOMPARE(c.route.records[1].column(1), shown(fromFirst[0]));
    QCOMPARE(c.route.records[2].column(1), shown(fromFirst[1]));
    // Stop 2 gets a number of its own only when its fares differ from those of stop 1. With a flat
    // 150 it shares number 1, and its fare to stop 3 is then found in column 1.
    const int fromSecond =
        c.route.records[1].ticketNumber == 2 ? c.route.records[2].column(2) : c.route.records[2].column(1);
    QCOMPARE(fromSecond, shown(secondToThird));
    // Three stops make three pairs. In the row with equal fields only the last is negative, so the
    // count must be 1.
    QCOMPARE(c.route.summary.pairsWithoutFare, int(fromFirst[0] < 0) + int(fromFirst[1] < 0) + int(secondToThird < 0));
    QCOMPARE(c.route.warnings, warnings);
}

// Each row gives trips, stop times and options, and the stop names that the chosen pattern must
// show, in order. Latin letters are expected full-width, as the conversion writes them.
void TestGtfsFeed::stopPattern_data()
{
    QTest::addColumn<QByteArray>("trips");
    QTest::addColumn<QByteArray>("times");
    QTest::addColumn<ConvertOptions>("options");
    QTest::addColumn<QStringList>("names");
    const QByteArray trips =
        "route_id,trip_id,direction_id,trip_headsign\n"
        "r1,t1,0,\nr1,t2,0,\nr1,t3,0,\nr1,t4,1,\n";
    const QByteArray head = "trip_id,stop_id,stop_sequence\n";
    // t1 runs s1-s2-s3; t2 and t3 run s1-s3; t4 runs back.
    const QByteArray times = head + "t1,s1,1\nt1,s2,2\nt1,s3,3\nt2,s1,1\nt2,s3,2\nt3,s3,20\nt3,s1,10\n"
                                    "t4,s3,0\nt4,s2,1\nt4,s1,2\n";
    const ConvertOptions plain{QStringLiteral("r1"), -1, QString(), false};
    ConvertOptions back = plain;
    // Leaves t4 as the only candidate, although the pattern of direction 0 has more trips.
    back.direction = 1;
    ConvertOptions trip = plain;
    // A trip named outright wins over the count: t1 is alone with its three stops but is the one
    // converted.
    trip.tripId = QStringLiteral("t1");
    // t2 and t3 make two trips against one each for t1 and t4. t3 lists its stops backwards and
    // numbers them 10 and 20, so rows must be sorted by stop_sequence, and only the order of the
    // numbers counts, not their values.
    QTest::newRow("the sequence most trips share, in stop_sequence order")
        << trips << times << plain << QStringList{"Ａの辻", "Ｃ駅"};
    QTest::newRow("a direction") << trips << times << back << QStringList{"Ｃ駅", "Ｂ町", "Ａの辻"};
    QTest::newRow("a trip") << trips << times << trip << QStringList{"Ａの辻", "Ｂ町", "Ｃ駅"};
    // t3 and t4 have no rows here, so t1 and t2 stand one to one. t2 comes first in
    // stop_times.txt, but the order of trips.txt decides.
    QTest::newRow("a tie goes to the trip first in trips.txt")
        << trips << head + "t2,s1,1\nt2,s3,2\nt1,s1,0\nt1,s2,1\nt1,s3,2\n"
        << plain << QStringList{"Ａの辻", "Ｂ町", "Ｃ駅"};
    // Read in pieces, the rows of a trip need not come together.
    QTest::newRow("rows of trips spread over the file")
        << trips + "r2,t9,0,\n"
        << head + "t1,s1,1\nt2,s3,2\nt9,s2,1\nt1,s2,2\nt3,s3,20\nt2,s1,1\nt9,s1,2\nt1,s3,3\nt3,s1,10\n"
                  "t1,s2,2\nt4,s1,2\n"
        << plain << QStringList{"Ａの辻", "Ｃ駅"};
    // Checks the same gathering of scattered rows for a trip chosen by its id; its sequence 3
    // comes before its 2.
    QTest::newRow("a spread trip, converted") << trips + "r2,t9,0,\n"
                                              << head + "t1,s1,1\nt9,s2,1\nt1,s3,3\nt9,s1,2\nt1,s2,2\n"
                                              << trip << QStringList{"Ａの辻", "Ｂ町", "Ｃ駅"};
}

// Opens the same files twice, once for all routes and once for the route asked for, and both feeds
// must give the same stops.
void TestGtfsFeed::stopPattern()
{
    QFETCH(QByteArray, trips);
    QFETCH(QByteArray, times);
    QFETCH(ConvertOptions, options);
    QFETCH(QStringList, names);
    FeedFiles files = SmallFeed();
    // Some rows bring a trip t9 of route r2; without this line the feed would be refused for a
    // route_id that is not in routes.txt.
    files[QStringLiteral("routes.txt")] += "r2,2,線\n";
    files[QStringLiteral("trips.txt")] = trips;
    files[QStringLiteral("stop_times.txt")] = times;
    QTemporaryDir dir;
    const Opened o = openFiles(dir, files);
    QVERIFY2(o.feed, qPrintable(o.error));
    // Read for every route, and for this one alone (its rows kept as read).
    QString error;
    // Reads the folder that openFiles wrote, so dir must still be alive. The third argument limits
    // the reading to one route.
    const std::unique_ptr<GtfsFeed> one = GtfsFeed::Open(dir.filePath(QStringLiteral("feed")), &error, options.routeId);
    QVERIFY2(one, qPrintable(error));
    for (const GtfsFeed* feed : {o.feed.get(), one.get()}) {
        const FeedConversion c = feed->Convert(options);
        QVERIFY2(c.route.ok(), qPrintable(c.route.error));
        QStringList got;
        for (const FareRecord& r : c.route.records)
            got << r.stopName;
        QCOMPARE(got, names);
    }
    // t1,s2,2 is there twice in the spread rows: one row, and a warning.
    const QStringList repeated{QStringLiteral("stop_times.txt: 1 line repeats an earlier line and is ignored")};
    // The expectation follows from the data: only the spread rows hold this line twice. The text
    // is searched for in the whole file, so a new row that contains it by chance would change the
    // result.
    QCOMPARE(o.feed->warnings(), times.count("t1,s2,2") == 2 ? repeated : QStringList());
}

// Readings in the layout that names table, field and record, as opposed to the trans_id layout
// used in platformsOfOneStop.
void TestGtfsFeed::translationsGtfsLayout()
{
    FeedFiles files = SmallFeed();
    // The first row finds its stop by record_id, the last by the text of the name with record_id
    // left empty. The English row for s2 must not be taken for a reading.
    files[QStringLiteral("translations.txt")] =
        "table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
        "stops,stop_name,ja-Hrkt,びーまち,s2,,\n"
        "stops,stop_name,en,B Town,s2,,\n"
        "stops,stop_name,ja-Hrkt,しーえき,,,C駅\n";
    QTemporaryDir dir;
    const Opened o = openFiles(dir, files);
    QVERIFY2(o.feed, qPrintable(o.error));
    const FeedConversion c = o.feed->Convert({QStringLiteral("r1"), -1, QString(), false});
    QVERIFY2(c.route.ok(), qPrintable(c.route.error));
    // The lines speak the widened board names, so the C駅 of the feed appears as Ｃ駅, both as the
    // destination and as the last stop.
    QCOMPARE(c.route.announcements, (QList<AnnounceLine>{{QStringLiteral("Ｃ駅行きです。次は、Ｂ町です。"), 1, 2},
                                                         {QStringLiteral("次は、終点、Ｃ駅です。"), 1, 3}}));
    // By stop and by text; the destination's is the last stop's.
    QCOMPARE(c.route.readings, (QList<RouteStop>{{QStringLiteral("Ｂ町"), QStringLiteral("びーまち")},
                                                 {QStringLiteral("Ｃ駅"), QStringLiteral("しーえき")}}));
}

void TestGtfsFeed::platformsOfOneStop()
{
    // Two platforms of one stop, in zones of their own: one board name, the
    // fares of each zone; the reading of the bare name, else the platform's
    // own reading without the platform.
    FeedFiles files = SmallFeed();
    // Three ways to write a platform: in brackets with a full-width digit, with 乗り場, and with のりば.
    // All are cut from the name on the board.
    files[QStringLiteral("stops.txt")] =
        "stop_id,stop_name,zone_id,parent_station\n"
        "s1,中央（１番のりば）,A,\n"
        "s2,B町2番乗り場,B,\n"
        "s3,中央3番のりば,C,\n";
    // Here trans_id holds the text itself. 中央 is listed bare, while B町 is listed only together
    // with its platform.
    files[QStringLiteral("translations.txt")] =
        "trans_id,lang,translation\n"
        "中央,ja-Hrkt,ちゅうおう\n"
        "B町2番乗り場,ja-Hrkt,びーまち2ばんのりば\n";
    QTemporaryDir dir;
    const Opened o = openFiles(dir, files);
    QVERIFY2(o.feed, qPrintable(o.error));
    const FeedConversion c = o.feed->Convert({QStringLiteral("r1"), -1, QString(), false});
    QVERIFY2(c.route.ok(), qPrintable(c.route.error));
    QCOMPARE(c.route.records[0].stopName, QStringLiteral("中央"));
    QCOMPARE(c.route.records[1].stopName, QStringLiteral("Ｂ町"));
    QCOMPARE(c.route.records[2].stopName, QStringLiteral("中央"));
    // The first and the last stop now have the same name but keep zones A and C, so the fare
    // between them is the 200 of that rule. Fares go by stop and zone, not by name.
    QCOMPARE(column(c.route, 1), (QList<int>{0, 150, 200}));
    QCOMPARE(column(c.route, 2), (QList<int>{0, 0, 150}));
    QCOMPARE(c.route.announcements, (QList<AnnounceLine>{{QStringLiteral("Ｃ駅行きです。次は、Ｂ町です。"), 1, 2},
                                                         {QStringLiteral("次は、終点、中央です。"), 1, 3}}));
    // びーまち2ばんのりば is cut to びーまち to fit the name without its platform, and 中央 appears once for its
    // two stops.
    QCOMPARE(c.route.readings, (QList<RouteStop>{{QStringLiteral("中央"), QStringLiteral("ちゅうおう")},
                                                 {QStringLiteral("Ｂ町"), QStringLiteral("びーまち")}}));
    // All three names lost a platform, yet 1 is counted: taking off the platform is no change in
    // this sum, while widening the B of Ｂ町 is.
    QCOMPARE(c.route.summary.namesChanged, 1);
}

void TestGtfsFeed::lenientText()
{
    // Spaces after the commas of a header, a byte order mark, CRLF, quoted
    // fields and no line end at the end of a file.
    FeedFiles files = SmallFeed();
    // If the byte order mark stayed, the first column would not be called stop_id. Spaces around
    // B町 go, the comma inside the quotes stays, and each doubled quote stands for one, so the last
    // name is C"駅".
    files[QStringLiteral("stops.txt")] =
        "\xEF\xBB\xBFstop_id, stop_name, zone_id\r\ns1,\"A,1\",A\r\ns2, B町 ,B\r\n"
        "s3,\"C\"\"駅\"\"\",C";
    // The single rule covers the whole route with f150, so the lowest and the highest fare are
    // both 150 even though f200 is still in the price list.
    files[QStringLiteral("fare_rules.txt")] = "fare_id, route_id\r\nf150, r1\r\n";
    QTemporaryDir dir;
    const Opened o = openFiles(dir, files);
    QVERIFY2(o.feed, qPrintable(o.error));
    const FeedConversion c = o.feed->Convert({QStringLiteral("r1"), -1, QString(), false});
    QVERIFY2(c.route.ok(), qPrintable(c.route.error));
    QStringList names;
    for (const FareRecord& r : c.route.records)
        names << r.stopName;
    // The comma and the quotes of the names are widened like the letters.
    QCOMPARE(names, (QStringList{"Ａ，１", "Ｂ町", "Ｃ＂駅＂"}));
    QCOMPARE(c.route.summary.lowestFare, 150);
    QCOMPARE(c.route.summary.highestFare, 150);
}

void TestGtfsFeed::badFeeds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("text");  // replaces the file; "none" removes it
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing file") << "routes.txt" << QByteArray("none") << "r1"
                                  << "routes.txt: the feed has no such file, and it is required";
    QTest::newRow("missing fare_attributes") << "fare_attributes.txt" << QByteArray("none") << "r1"
                                             << "fare_attributes.txt: the feed has no such file, and it is required "
                                                "for fares";
    QTest::newRow("missing column")
        << "stop_times.txt" << QByteArray("trip_id,stop_id\nt1,s1\n") << "r1"
        << "stop_times.txt: line 1: broken header: there is no stop_sequence column (the line reads "
           "\"trip_id,stop_id\")";
    // Unlike the optional files in emptyOptionalFiles, a required file with no bytes is an error.
    QTest::newRow("empty file") << "routes.txt" << QByteArray("") << "r1"
                                << "routes.txt: the file is empty; its first line must name the columns";
    // The blank line is skipped but counted: header 1, s1 2, blank 3, s9 4. The number then agrees
    // with what an editor shows.
    QTest::newRow("unknown stop") << "stop_times.txt"
                                  << QByteArray("trip_id,stop_id,stop_sequence\nt1,s1,1\n\nt1,s9,2\n") << "r1"
                                  << "stop_times.txt: line 4: stop_id s9 is not in stops.txt";
    QTest::newRow("unknown trip") << "stop_times.txt" << QByteArray("trip_id,stop_id,stop_sequence\nt9,s1,1\n") << "r1"
                                  << "stop_times.txt: line 2: trip_id t9 is not in trips.txt";
    QTest::newRow("sequence not a number")
        << "stop_times.txt" << QByteArray("trip_id,stop_id,stop_sequence\nt1,s1,1\nt1,s2,x\n") << "r1"
        << "stop_times.txt: line 3: stop_sequence \"x\" is not a whole number from 0";
    QTest::newRow("sequence twice") << "stop_times.txt"
                                    << QByteArray("trip_id,stop_id,stop_sequence\nt1,s1,1\nt1,s2,1\n") << "r1"
                                    << "stop_times.txt: line 3: trip t1 has stop_sequence 1 twice";
    QTest::newRow("price with a fraction")
        << "fare_attributes.txt" << QByteArray("fare_id,price\nf150,150\nf200,199.5\n") << "r1"
        << "fare_attributes.txt: line 3: the price \"199.5\" of fare f200 is no whole number of yen from 0 to 32767";
    QTest::newRow("price too high")
        << "fare_attributes.txt" << QByteArray("fare_id,price\nf150,150\nf200,40000\n") << "r1"
        << "fare_attributes.txt: line 3: the price \"40000\" of fare f200 is no whole number of yen from 0 to 32767";
    QTest::newRow("rule of an unknown fare") << "fare_rules.txt" << QByteArray("fare_id,route_id\nf999,r1\n") << "r1"
                                             << "fare_rules.txt: line 2: fare_id f999 is not in fare_attributes.txt";
    // With an empty file name nothing is replaced, and the feed is whole; only the route asked for
    // is missing.
    QTest::newRow("no such route") << "" << QByteArray() << "r9"
                                   << "routes.txt: there is no route_id r9";
    QTest::newRow("trip of an unknown route") << "trips.txt" << QByteArray("route_id,trip_id\nr1,t1\nr2,t2\n") << "r1"
                                              << "trips.txt: line 3: route_id r2 is not in routes.txt";
    // The line given is where the quote opens, not the end of the file, where the reader finds
    // out.
    QTest::newRow("unclosed quote") << "stops.txt" << QByteArray("stop_id,stop_name\ns1,\"A\ns2,B\n") << "r1"
                                    << "stops.txt: line 2: a quoted field is not closed";
    // The first two bytes after the comma are a character of code page 932, but the last one
    // exists in neither encoding. One such byte is enough to refuse the file, with the line it is
    // on.
    QTest::newRow("neither UTF-8 nor code page 932")
        << "stops.txt" << QByteArray("stop_id,stop_name\ns1,A\ns2,\x82\xa0\xff\n") << "r1"
        << "stops.txt: line 3: the text is neither UTF-8 nor code page 932 (save the file as UTF-8)";
    // The feed is well formed and each row is valid; it is the finished pattern that is too short.
    QTest::newRow("one stop") << "stop_times.txt" << QByteArray("trip_id,stop_id,stop_sequence\nt1,s1,1\n") << "r1"
                              << "the route has 1 stop; a fare data file holds 2 to 301";
}

// Takes the message from wherever the fault was found, so a check can move between Open and
// Convert without a change to the table.
void TestGtfsFeed::badFeeds()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, text);
    QFETCH(QString, route);
    QFETCH(QString, error);
    FeedFiles files = SmallFeed();
    if (text == "none")
        files.remove(file);
    else if (!file.isEmpty())
        files[file] = text;
    QTemporaryDir dir;
    const Opened o = openFiles(dir, files);
    QString got = o.error;
    // Replaces the message from Open, which is empty when there is a feed.
    if (o.feed)
        got = o.feed->Convert({route, -1, QString(), false}).route.error;
    QCOMPARE(got, error);
}

// The result 0 stands for "no number", so a name that reads 0 gives the same as one without
// digits. 123456 has six digits and is not cut down to five but dropped.
void TestGtfsFeed::numberFromName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::newRow("letters and digits") << "川56" << 56;
    QTest::newRow("full-width digits") << "川５６" << 56;
    QTest::newRow("leading zero") << "056" << 56;
    QTest::newRow("no digits") << "循環" << 0;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("more than five digits") << "123456" << 0;
}

void TestGtfsFeed::numberFromName()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    QCOMPARE(GtfsFeed::NumberFromName(name), number);
}

// kind says what is put in the place of the file. The expected text is only the end of the
// message, since the path before it is not known until the folder is made.
void TestGtfsFeed::notFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");  // after the file's path
    QTest::newRow("stops.txt a broken link") << "stops.txt"
                                             << "broken"
                                             << " is a link to nothing";
    QTest::newRow("stops.txt a looping link") << "stops.txt"
                                              << "loop"
                                              << " is a link that loops (it leads back to itself)";
    QTest::newRow("stop_times.txt a named pipe") << "stop_times.txt"
                                                 << "fifo"
                                                 << " is a named pipe, not a file";
    QTest::newRow("translations.txt linked to /dev/zero") << "translations.txt"
                                                          << "zero"
                                                          << " is a device, not a file";
    QTest::newRow("fare_rules.txt a folder") << "fare_rules.txt"
                                             << "folder"
                                             << " is a folder, not a file";
}

// Nothing but regular files is opened: /dev/zero never ends and a pipe
// waits for a writer, so either would take the reader with it.
void TestGtfsFeed::notFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("feed"));
    FeedFiles files = SmallFeed();
    // Frees the name: a link or a pipe cannot be made where a file already stands.
    files.remove(file);
    WriteFeedFolder(folder, files);
    const QString path = QDir(folder).filePath(file);
    // The broken link points to gone.txt, which is never written; the looping one points to its
    // own path.
    if (kind == QLatin1String("broken"))
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.txt")), path));
    else if (kind == QLatin1String("loop"))
        QVERIFY(QFile::link(path, path));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else
        QVERIFY(QDir(folder).mkdir(file));
    QString got;
    const std::unique_ptr<GtfsFeed> feed = GtfsFeed::Open(folder, &got);
    // An optional file may be looked at only on conversion, so when the feed opens, the message is
    // taken from there.
    if (feed)
        got = feed->Convert({QStringLiteral("r1"), -1, QString(), false}).route.error;
    QCOMPARE(got, path + error);
}

// A 0-byte optional file says as little as none.
void TestGtfsFeed::emptyOptionalFiles()
{
    FeedFiles files = SmallFeed();
    files[QStringLiteral("translations.txt")] = QByteArray();
    files[QStringLiteral("fare_rules.txt")] = QByteArray();
    // An empty fare_rules.txt counts as none, and without rules only a single price applies to all
    // pairs. The two prices of SmallFeed would leave the route without fares.
    files[QStringLiteral("fare_attributes.txt")] = "fare_id,price\nf150,150\n";
    QTemporaryDir dir;
    const Opened o = openFiles(dir, files);
    QVERIFY2(o.feed, qPrintable(o.error));
    const FeedConversion c = o.feed->Convert({QStringLiteral("r1"), -1, QString(), false});
    QVERIFY2(c.route.ok(), qPrintable(c.route.error));
    QCOMPARE(column(c.route, 1), (QList<int>{0, 150, 150}));
}

// Which of two entries of one name is read depends on the program that
// reads the zip; neither is taken.
void TestGtfsFeed::duplicateZipEntries()
{
    const FeedFiles small = SmallFeed();
    // A list and not FeedFiles, because a map holds one value for each name and the second
    // trips.txt would replace the first.
    QList<QPair<QString, QByteArray>> entries;
    for (auto it = small.begin(); it != small.end(); ++it)
        entries.append({it.key(), it.value()});
    // Differs from the first trips.txt, so taking either one would silently change the feed.
    entries.append({QStringLiteral("trips.txt"), "route_id,trip_id\nr1,t9\n"});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("feed.zip"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(StoredZip(entries));
    // Flushes the buffered bytes; without it Open could see a zip that is cut short.
    f.close();
    QString got;
    QVERIFY(!GtfsFeed::Open(path, &got));
    QCOMPARE(got, path + QStringLiteral(": holds two entries named trips.txt; remove one of them"));
}

// Refused from the sizes its directory declares, before anything is
// unpacked.
void TestGtfsFeed::zipBomb()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("feed.zip"));
    FeedFiles files = SmallFeed();
    // Adds 4 << 20 = 4194304 line ends. A run of one byte shrinks by far more than 100 to 1, and
    // WriteZip leaves compression on, whereas StoredZip would keep the full size.
    files[QStringLiteral("stop_times.txt")] += QByteArray(4 << 20, '\n');
    WriteZip(path, files);
    QString got;
    QVERIFY(!GtfsFeed::Open(path, &got));
    // The message is checked from both ends because the packed size in its middle depends on the
    // compression library. The unpacked size is known: the length of the text just written.
    QVERIFY2(got.startsWith(path
                            + QStringLiteral(": stop_times.txt would unpack to %1 bytes from ")
                                  .arg(files[QStringLiteral("stop_times.txt")].size())),
             qPrintable(got));
    QVERIFY2(got.endsWith(QStringLiteral(", more than 100 times its size; it is not unpacked (a zip bomb?)")),
             qPrintable(got));
}

// As a Japanese spreadsheet saves a table: code page 932.
void TestGtfsFeed::codePage932()
{
    FeedFiles files = SmallFeed();
    // Only the first name has bytes outside ASCII, and they make the whole file code page 932. The
    // comma after them also ends the hex escape, which a letter from A to F would lengthen.
    files[QStringLiteral("stops.txt")] = "stop_id,stop_name,zone_id\ns1,\x96\x7b\x92\xac,A\ns2,B,B\ns3,C,C\n";
    QTemporaryDir dir;
    const Opened o = openFiles(dir, files);
    QVERIFY2(o.feed, qPrintable(o.error));
    QCOMPARE(o.feed->warnings(),
             QStringList{"stops.txt: the text is not UTF-8 but code page 932 (Shift_JIS), and is read as such"});
    const FeedConversion c = o.feed->Convert({QStringLiteral("r1"), -1, QString(), false});
    QVERIFY2(c.route.ok(), qPrintable(c.route.error));
    QCOMPARE(c.route.records[0].stopName, QStringLiteral("本町"));
}

// An empty error means that the feed must open and convert; the warnings are those of the feed,
// not of the route.
void TestGtfsFeed::rows_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("warnings");  // of the feed
    const QByteArray trips = "route_id,service_id,trip_id,trip_headsign,direction_id\n";
    const QByteArray times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
    // The third field holds text that no column would receive, so the row is refused rather than
    // cut.
    QTest::newRow("a field more than the header")
        << "trips.txt" << QByteArray("route_id,trip_id\nr1,t1,C駅\n")
        << "trips.txt: line 2: 3 fields, but the header names 2 columns; the fields after the last column would be "
           "lost"
        << QStringList();
    // Two fields too many, but both are empty, so nothing is lost and no warning is given.
    QTest::newRow("empty fields after the last column") << "trips.txt" << trips + "r1,d,t1,C駅,0,,\n"
                                                        << "" << QStringList();
    // The fields left out at the end count as empty, here the headsign and the direction.
    QTest::newRow("fewer fields than the header") << "trips.txt" << trips + "r1,d,t1\n"
                                                  << "" << QStringList();
    QTest::newRow("a trips line repeated byte for byte")
        << "trips.txt" << trips + "r1,d,t1,C駅,0\nr1,d,t1,C駅,0\n"
        << "" << QStringList{"trips.txt: 1 line repeats an earlier line and is ignored"};
    // The lines differ in direction_id, so neither can be dropped as a copy and the second use of
    // the key is an error.
    QTest::newRow("a trip_id twice, other contents") << "trips.txt" << trips + "r1,d,t1,C駅,0\nr1,d,t1,C駅,1\n"
                                                     << "trips.txt: line 3: trip_id t1 is given twice" << QStringList();
    // The copies stand apart from their originals, so comparing each line with the one before it
    // would miss them. Two repeats also check the plural of the message.
    QTest::newRow("stops lines repeated byte for byte")
        << "stops.txt" << QByteArray("stop_id,stop_name,zone_id\ns1,A,A\ns2,B,B\ns1,A,A\ns3,C,C\ns2,B,B\n") << ""
        << QStringList{"stops.txt: 2 lines repeat an earlier line and are ignored"};
    // The copy is recognised before the check of the sequence; otherwise this would be the "twice"
    // error of the next row.
    QTest::newRow("a stop_times line repeated byte for byte")
        << "stop_times.txt" << times + "t1,8:00:00,8:00:00,s1,1\nt1,,,s2,2\nt1,,,s2,2\nt1,,,s3,3\n"
        << "" << QStringList{"stop_times.txt: 1 line repeats an earlier line and is ignored"};
    // The same sequence number with two different stops leaves the order open, so it is refused
    // with the line of the second one.
    QTest::newRow("a stop_sequence twice, other stops")
        << "stop_times.txt" << times + "t1,,,s1,1\nt1,,,s2,2\nt1,,,s3,2\n"
        << "stop_times.txt: line 4: trip t1 has stop_sequence 2 twice" << QStringList();
}

// Strict where a field would be lost or a key is given twice, lenient where
// nothing is: a row repeated byte for byte is one row.
void TestGtfsFeed::rows()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    QFETCH(QStringList, warnings);
    FeedFiles files = SmallFeed();
    files[file] = text;
    QTemporaryDir dir;
    const Opened o = openFiles(dir, files);
    QString got = o.error;
    if (o.feed)
        got = o.feed->Convert({QStringLiteral("r1"), -1, QString(), false}).route.error;
    QCOMPARE(got, error);
    // When Open fails there is no feed to ask, and the warnings of the row are not compared.
    if (o.feed)
        QCOMPARE(o.feed->warnings(), warnings);
}

// The rinko sample with its fare_rules.txt header cut to two columns, as a
// real prefecture-wide feed has it: every rule would apply to the whole
// route.
void TestGtfsFeed::fareRulesHeaderCut()
{
    FeedFiles files = ReadFeedFolder(RealFeed(QStringLiteral("rinko-mlit-sample")));
    // A reference into the map, so the replacement below changes the file that is written.
    QByteArray& rules = files[QStringLiteral("fare_rules.txt")];
    rules.replace("fare_id,route_id,origin_id,destination_id,contains_id", "fare_id,route_id");
    QTemporaryDir dir;
    const Opened o = openFiles(dir, files);
    QVERIFY2(o.feed, qPrintable(o.error));
    ConvertOptions options{QStringLiteral("21000-0"), 0, QString(), false};
    FeedConversion c = o.feed->Convert(options);
    QCOMPARE(c.route.error, QStringLiteral("fare_rules.txt: line 2: 5 fields, but the header names 2 columns; the "
                                           "fields after the last column would be lost"));
    // Tells the caller that the fare files are what failed, and so that the same route may still
    // convert without fares.
    QVERIFY(c.fareFilesBroken);

    // The same feed object is used again after the failed conversion, which must leave it fit for
    // another one.
    options.withoutFares = true;
    c = o.feed->Convert(options);
    QVERIFY2(c.route.ok(), qPrintable(c.route.error));
    QCOMPARE(c.route.records.size(), 21);
    // The stops are all there, but the ticket columns checked are empty: fares left out show as 0,
    // never as a guess from the cut rules.
    for (const FareRecord& r : c.route.records)
        for (int k = 1; k <= 30; ++k)
            QCOMPARE(r.column(k), 0);
}

// A reading with a carriage return inside, in a file of CRLF lines: the CR
// is part of the field, and the reading is read whole.
void TestGtfsFeed::carriageReturnInAField()
{
    FeedFiles files = SmallFeed();
    // The lone CR sits in the middle of the first reading. A reader that took each CR for the end
    // of a line would cut the reading there and find a broken row after it.
    files[QStringLiteral("translations.txt")] =
        "trans_id,lang,translation\r\n"
        "B町,ja-Hrkt,かふぇすえひろ・\rにしもとせいけいげか・りはびりくりにっく\r\n"
        "C駅,ja-Hrkt,しーえき\r\n";
    QTemporaryDir dir;
    const Opened o = openFiles(dir, files);
    QVERIFY2(o.feed, qPrintable(o.error));
    const FeedConversion c = o.feed->Convert({QStringLiteral("r1"), -1, QString(), false});
    QVERIFY2(c.route.ok(), qPrintable(c.route.error));
    QCOMPARE(c.route.announcements.first().Text, QStringLiteral("Ｃ駅行きです。次は、Ｂ町です。"));
    // The reading comes out without the CR and without the middle dots. value(0) gives an empty
    // entry when there are no readings, so the test then fails without reading past the end.
    QCOMPARE(
        c.route.readings.value(0),
        (RouteStop{QStringLiteral("Ｂ町"), QStringLiteral("かふぇすえひろにしもとせいけいげかりはびりくりにっく")}));
}

// The converted route's timetable: every trip of the stop pattern with its
// departures as stop_times.txt gives them.
void TestGtfsFeed::rinkoTimetable()
{
    QString error;
    const std::unique_ptr<GtfsFeed> f = GtfsFeed::Open(RealFeed(QStringLiteral("rinko-mlit-sample")), &error);
    QVERIFY2(f, qPrintable(error));
    const BuiltRoute r = f->Convert({QStringLiteral("21000-0"), -1, QString(), false}).route;
    QVERIFY2(r.ok(), qPrintable(r.error));
    // Refers into r, which therefore has to be a named variable that lives as long as the checks
    // below.
    const TripTimetable& t = r.timetable;
    QCOMPARE(t.stopNames.size(), 21);
    QCOMPARE(t.stopNames.first(), QStringLiteral("川崎駅西口"));
    QCOMPARE(t.stopNames[8], QStringLiteral("末吉橋"));
    // The same three trips that routeTable counts for this route, so all of them follow the chosen
    // pattern.
    QCOMPARE(t.trips.size(), 3);
    QCOMPARE(t.trips[0].tripId, QStringLiteral("21000-0-平日（月～金）-001"));
    QCOMPARE(t.trips[0].serviceId, QStringLiteral("平日（月～金）"));
    QCOMPARE(t.trips[0].headsign, QStringLiteral("末吉橋矢向循環"));
    QStringList times;
    // Departures are kept as seconds from midnight and formatted here only to be readable in a
    // failure.
    for (int s : t.trips[0].departures)
        times << TripTime::Format(s);
    // One time for each of the 21 stops. Equal neighbours such as 06:30:00 twice come from times
    // given in whole minutes and must not be merged.
    QCOMPARE(times, (QStringList{"06:27:00", "06:29:00", "06:30:00", "06:30:00", "06:31:00", "06:32:00", "06:32:00",
                                 "06:33:00", "06:34:00", "06:35:00", "06:36:00", "06:38:00", "06:40:00", "06:42:00",
                                 "06:43:00", "06:45:00", "06:47:00", "06:49:00", "06:50:00", "06:52:00", "06:54:00"}));
    // 6 * 3600 + 38 * 60 is 23880 seconds, or 06:38:00.
    QCOMPARE(t.trips[1].departures.first(), 6 * 3600 + 38 * 60);
    QVERIFY(r.SummaryLines().contains(QStringLiteral("timetable: 3 trips")));
}

// Trips of another stop pattern stay out; the departure is taken, else the
// arrival; a time past midnight stays as it is; a text that is no time is
// left empty with a warning.
void TestGtfsFeed::timetableOfThePattern()
{
    FeedFiles files = SmallFeed();
    // Three trips run s1-s2-s3 and only "short" ends at s2, so the pattern with three stops is
    // chosen and "short" must drop out.
    files[QStringLiteral("trips.txt")] =
        "route_id,service_id,trip_id,trip_headsign,direction_id\n"
        "r1,d,t1,C駅,0\nr1,d,short,B町,0\nr1,h,late,C駅,0\nr1,d,odd,C駅,0\n";
    // At s2, t1 leaves at 8:05:30, which wins over its arrival at 8:05:00; at s3 it has only an
    // arrival, and that is used. At s2, "late" gives nothing and "odd" gives a word, and both end
    // up without a time.
    files[QStringLiteral("stop_times.txt")] =
        "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
        "t1,8:00:00,8:00:00,s1,1\nt1,8:05:00,8:05:30,s2,2\nt1,8:10:00,,s3,3\n"
        "short,9:00:00,9:00:00,s1,1\nshort,9:05:00,9:05:00,s2,2\n"
        "late,24:50:00,24:50:00,s1,1\nlate,,,s2,2\nlate,25:05:00,,s3,3\n"
        "odd,10:00:00,10:00:00,s1,1\nodd,soon,soon,s2,2\nodd,10:10:00,,s3,3\n";
    QTemporaryDir dir;
    const Opened o = openFiles(dir, files);
    QVERIFY2(o.feed, qPrintable(o.error));
    const BuiltRoute r = o.feed->Convert({QStringLiteral("r1"), -1, QString(), false}).route;
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.timetable.stopNames, (QStringList{"Ａの辻", "Ｂ町", "Ｃ駅"}));
    QStringList rows;
    for (const TimetableTrip& trip : r.timetable.trips) {
        QStringList fields{trip.tripId, trip.serviceId};
        // kNoTime has to be caught before formatting, as it is a marker and no time of day.
        for (int s : trip.departures)
            fields << (s == TimetableTrip::kNoTime ? QStringLiteral("-") : TripTime::Format(s));
        rows << fields.join(u' ');
    }
    // The order is that of trips.txt and not of the clock, as "late" at 24:50 stands before "odd"
    // at 10:00. Hours above 24 are kept, so a trip past midnight still counts upwards.
    QCOMPARE(rows, (QStringList{"t1 d 08:00:00 08:05:30 08:10:00", "late h 24:50:00 - 25:05:00",
                                "odd d 10:00:00 - 10:10:00"}));
    QVERIFY2(r.warnings.contains(QStringLiteral("stop_times.txt: 1 departure time of the timetable is no time of the "
                                                "form HH:MM:SS (the first on line 11) and is left empty")),
             qPrintable(r.warnings.join(u'\n')));
}

// Reading and converting feeds needs no application object, so the runner starts without one.
QTEST_APPLESS_MAIN(TestGtfsFeed)
#include "tst_gtfsfeed.moc"
