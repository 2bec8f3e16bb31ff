// Writing a built route: the files the reset reads, all or none, and a
// converted real route run on the board engine.

#include "../../engine/tests/EngineFakes.h"
#include "FareFile.h"
#include "FeedFixture.h"
#include "GtfsFeed.h"
#include "ReadingDictionary.h"
#include "RouteFiles.h"
#include "TapeFile.h"

#include <QTest>

namespace {

// The smallest route Build accepts: a 2 × 2 square whose one fare, 150, is at 0*2 + 1, from A to
// B, with -1 for no fare elsewhere. It has no readings, so a test that needs them sets them on the
// result.
BuiltRoute twoStops()
{
    RouteInput input;
    input.stops = {{QStringLiteral("A"), QString()}, {QStringLiteral("B"), QString()}};
    input.fares = {-1, 150, -1, -1};
    return RouteBuilder::Build(input);
}

// The text (missing) keeps a file that is not there apart from an empty one, which
// readingsBesideTheTape expects after a rewrite.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

}  // namespace

class TestRouteFiles : public QObject {
    Q_OBJECT
private slots:
    void rinkoRouteOnTheBoard();
    void writesBoth();
    void bothOrNeither_data();
    void bothOrNeither();
    void readingsBesideTheTape();
    void allOrNone();
    void tapeFileText();
};

void TestRouteFiles::rinkoRouteOnTheBoard()
{
    QString error;
    const std::unique_ptr<GtfsFeed> feed = GtfsFeed::Open(RealFeed(QStringLiteral("rinko-mlit-sample")), &error);
    QVERIFY2(feed, qPrintable(error));
    const FeedConversion c = feed->Convert({QStringLiteral("21000-0"), -1, QString(), false});
    QVERIFY2(c.route.ok(), qPrintable(c.route.error));

    EngineRig rig;
    // Write refuses an announcement folder that does not exist, as bothOrNeither shows, so it is
    // made first.
    QDir().mkpath(rig.options.announceFolder);
    // The files go out under the suggested number while the reset below asks for 57, so the feed's
    // suggestion has to be 57 for the rest to pass.
    QCOMPARE(RouteFiles::Write(c.route, c.suggestedNumber, rig.options.fareFolder, rig.options.announceFolder),
             QString());
    rig.options.stepAlways = false;
    // The position is one less than the column number, as the columns of a record count from 1.
    rig.options.stepColumnPosition = RouteBuilder::kSoundColumn - 1;
    rig.Reset(QStringLiteral("57"), QStringLiteral("1"));
    QCOMPARE(rig.session.fareData().recordCount, 21);
    rig.session.StepData(BoardSession::kForward);
    rig.session.StepData(BoardSession::kForward);

    // At 南幸町: ticket 1 (川崎駅西口) pays 200, ticket 2 (南幸町二丁目) 190.
    QCOMPARE(rig.board.shownName(), QStringLiteral("南幸町"));
    // Cell 0 shows ticket 1. The other 28 cells are expected to be 0, so a fare in a wrong column
    // would be seen.
    QList<QVariant> cells(30, QVariant(0));
    cells[0] = 200;
    cells[1] = 190;
    QCOMPARE(rig.Cells(), cells);

    // The next stop is a station: the second step sound.
    rig.sound.played.clear();
    rig.session.StepData(BoardSession::kForward);
    // The list was emptied before the step, so its first entry is the step's own sound. If nothing
    // was played, value(0) gives an empty entry and the compare fails without a crash.
    QCOMPARE(rig.sound.played.value(0).path, QStringLiteral("s9.wav"));

    const TapeFile::Content tape = TapeFile::Read(RouteFiles::TapePath(rig.options.announceFolder, 57));
    QVERIFY(tape.ok);
    QCOMPARE(tape.lineCount, 20);
    // Names in the lines, the feed's readings beside them for the voice.
    QCOMPARE(tape.lines[7].Text, QStringLiteral("次は、末吉橋です。"));
    QCOMPARE(tape.lines.last().Text, QStringLiteral("次は、終点、川崎駅西口です。"));
    const ReadingDictionary readings =
        ReadingDictionary::Load(RouteFiles::ReadingsPath(rig.options.announceFolder, 57));
    QCOMPARE(readings.LongestAt(u"末吉橋", 0).reading, QStringLiteral("スエヨシバシ"));
    QCOMPARE(readings.LongestAt(u"川崎駅西口", 0).reading, QStringLiteral("カワサキエキニシグチ"));
    // Equal sizes show that no listed word was dropped or merged on loading.
    QCOMPARE(readings.Size(), c.route.readings.size());
}

void TestRouteFiles::writesBoth()
{
    QTemporaryDir dir;
    QCOMPARE(RouteFiles::Write(twoStops(), 7, dir.path(), dir.path()), QString());
    QCOMPARE(readAll(dir.filePath(QStringLiteral("7.hy3"))), EncodeFareFile(twoStops().records));
    // The text is quoted, the two flags follow bare, and the line ends in CR LF.
    QCOMPARE(readAll(dir.filePath(QStringLiteral("7tp.csv"))), QByteArray("\"\x8e\x9f\x82\xcd\x81\x41\x8f\x49\x93"
                                                                          "\x5f\x81\x41\x82\x61\x82\xc5\x82\xb7\x81"
                                                                          "\x42\",1,3\r\n"));
    // The exact list also shows that nothing else stays in the folder, neither a readings file nor
    // a temporary one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"7.hy3", "7tp.csv"}));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("7.hy3"))).permissions() & QFile::ReadOther);
}

void TestRouteFiles::bothOrNeither_data()
{
    QTest::addColumn<QString>("announceSub");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("error");
    QTest::newRow("no announcement folder") << "missing" << 7
                                            << "%1/missing/7tp.csv: cannot write: the folder "
                                               "%1/missing does not exist";
    QTest::newRow("announcement file is a folder") << "blocked" << 7
                                                   << "%1/blocked/7tp.csv: cannot write: it is a "
                                                      "folder";
    QTest::newRow("number too high") << "" << 100000 << "route number 100000: the console takes 1 to 99999";
}

void TestRouteFiles::bothOrNeither()
{
    QFETCH(QString, announceSub);
    QFETCH(int, number);
    QFETCH(QString, error);
    QTemporaryDir dir;
    // A folder with the tape's name makes the tape impossible to write although its parent folder
    // exists.
    QDir(dir.path()).mkpath(QStringLiteral("blocked/7tp.csv"));
    // A fare file that was there stays as it was.
    const QString fare = dir.filePath(QStringLiteral("7.hy3"));
    WriteFeedFolder(dir.path(), {{QStringLiteral("7.hy3"), "old"}});
    const QString announce = dir.filePath(announceSub);
    // The message about the route number has no %1, and arg() would print a warning on it. Where
    // %1 stands twice, one arg() fills both.
    QCOMPARE(RouteFiles::Write(twoStops(), number, dir.path(), announce),
             error.contains(QLatin1String("%1")) ? error.arg(dir.path()) : error);
    QCOMPARE(readAll(fare), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"7.hy3"});
}

// Nyomi.csv in UTF-8 as yomi.csv is; a route without readings writes none,
// but empties one an earlier route left.
void TestRouteFiles::readingsBesideTheTape()
{
    QTemporaryDir dir;
    BuiltRoute route = twoStops();
    route.readings = {{QStringLiteral("末吉橋"), QStringLiteral("すえよしばし")},
                      {QStringLiteral("B"), QStringLiteral("びー")}};
    QCOMPARE(RouteFiles::Write(route, 7, dir.path(), dir.path()), QString());
    QCOMPARE(readAll(dir.filePath(QStringLiteral("7yomi.csv"))), QByteArray("末吉橋,すえよしばし\nB,びー\n"));
    QCOMPARE(ReadingDictionary::Load(dir.filePath(QStringLiteral("7yomi.csv"))).Size(), 2);

    QCOMPARE(RouteFiles::Write(twoStops(), 8, dir.path(), dir.path()), QString());
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("8yomi.csv"))));
    QCOMPARE(RouteFiles::Write(twoStops(), 7, dir.path(), dir.path()), QString());
    // The file is still there but empty, so the readings of the earlier route 7 cannot be applied
    // to the new one.
    QCOMPARE(readAll(dir.filePath(QStringLiteral("7yomi.csv"))), QByteArray());
    // The fare file alone leaves the announcements' files as they are.
    QCOMPARE(RouteFiles::Write(route, 8, dir.path(), dir.path(), false), QString());
    // This route has readings, so it is the false argument that keeps the file from being written.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("8yomi.csv"))));
}

// A file that cannot be written leaves every file as it was, those before
// it in the list included.
void TestRouteFiles::allOrNone()
{
    QTemporaryDir dir;
    BuiltRoute route = twoStops();
    route.readings = {{QStringLiteral("B"), QStringLiteral("びー")}};
    WriteFeedFolder(dir.path(), {{QStringLiteral("7.hy3"), "old"}, {QStringLiteral("7tp.csv"), "old tape"}});
    // Only the readings file is blocked. The fare file and the tape could be replaced, and still
    // must keep their old text.
    QDir(dir.path()).mkpath(QStringLiteral("7yomi.csv"));
    QCOMPARE(RouteFiles::Write(route, 7, dir.path(), dir.path()),
             QStringLiteral("%1/7yomi.csv: cannot write: it is a folder").arg(dir.path()));
    QCOMPARE(readAll(dir.filePath(QStringLiteral("7.hy3"))), QByteArray("old"));
    QCOMPARE(readAll(dir.filePath(QStringLiteral("7tp.csv"))), QByteArray("old tape"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"7.hy3", "7tp.csv"}));

    // Any list of files goes the same way.
    const QList<RouteFiles::File> files{{dir.filePath(QStringLiteral("a.txt")), "a"},
                                        {dir.filePath(QStringLiteral("none/b.txt")), "b"}};
    // The error begins with the path of the file that failed, the second one; a.txt, which comes
    // before it, must not appear.
    QVERIFY(RouteFiles::WriteTogether(files).startsWith(dir.filePath(QStringLiteral("none/b.txt"))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("a.txt"))));
    // The first file alone is written, so it was the second that held it back.
    QCOMPARE(RouteFiles::WriteTogether(files.mid(0, 1)), QString());
    QCOMPARE(readAll(dir.filePath(QStringLiteral("a.txt"))), QByteArray("a"));
}

void TestRouteFiles::tapeFileText()
{
    const QList<AnnounceLine> lines{{QStringLiteral("次は、\"A\"です。"), 1, 2}, {QStringLiteral("x,y"), 1, 3}};
    // Written and read back: an ASCII quote inside a text comes out as the full-width ＂, while the
    // comma in x,y survives because the text is quoted.
    const TapeFile::Content read = TapeFile::Parse(RouteFiles::EncodeTapeFile(lines));
    QVERIFY(read.ok);
    QCOMPARE(read.lines, (QList<AnnounceLine>{{QStringLiteral("次は、＂A＂です。"), 1, 2}, lines[1]}));
}

QTEST_APPLESS_MAIN(TestRouteFiles)
#include "tst_routefiles.moc"
