// Runs the built karuteo-gtfs program: what it prints where, exit codes, and
// that a refused conversion writes nothing.

#include "Cp932.h"
#include "FeedFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Starts the tool as a separate process through runTool and compares its exit status, both output
// streams and the files it leaves with exact expected values. Feeds come from the route import's
// test data, from changed copies of it, or from LongRouteFeed. Tests that write work in a
// QTemporaryDir of their own, so they neither alter the sample feeds nor depend on each other's
// results. Where a test has a _data function, Qt Test runs it once for each row. One test also
// passes the written files on to the speaking tool.
struct Run {
    // Stays -1 when the program did not start, crashed or ran out of time. The tool itself returns
    // 0, 1 or 2, so such a run fails a comparison with any of these.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end and collects its two output streams separately. An empty workDir
// leaves the child in the test's own folder; program is replaced to run a copy of the tool or the
// speaking tool.
Run runTool(const QStringList& args, const QString& workDir = QString(),
            const QString& program = QStringLiteral(GTFS_TOOL))
{
    QProcess p;
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(program, args);
    Run r;
    // An exit code means something only after a normal exit, so a crash is sorted out here.
    // waitForFinished is also false when the program could not start. When time runs out, the
    // QProcess destructor kills the child on return.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// Gives the path of a sample feed in the source tree. Tests only read there; one that needs a
// changed feed copies it first.
QString feed(const char* name)
{
    return QStringLiteral(KARUTEO_SOURCE_DIR "/src/routeimport/tests/data/") + QLatin1String(name);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // qFatal ends the whole run. A QVERIFY in this helper would only return from the helper, and
    // the test would go on without its file.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

}  // namespace

// Qt Test finds the tests as private slots and takes a slot named with _data as the source of rows
// for the slot without it. A new test has to be declared here to be run.
class TestGtfsTool : public QObject {
    Q_OBJECT
private slots:
    void wrongCommandLine_data();
    void wrongCommandLine();
    void routes();
    void convert();
    void badInput_data();
    void badInput();
    void notFiles_data();
    void notFiles();
    void withoutFares();
    void warnings_data();
    void warnings();
    void existingFilesNeedForce();
    void outDirIsMade();
    void keepPlatform();
    void convertedRouteReadsTheFeedsReadings();
};

// The feed "x" need not exist: these command lines are refused while they are parsed, before a
// feed is opened.
void TestGtfsTool::wrongCommandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("why");  // the line before the usage, if any
    // The first four rows have an empty reason, since main calls usageError without one when the
    // command or the number of arguments does not fit.
    QTest::newRow("nothing") << QStringList() << QByteArray();
    QTest::newRow("unknown command") << QStringList{"list", "x"} << QByteArray();
    QTest::newRow("routes without a feed") << QStringList{"routes"} << QByteArray();
    QTest::newRow("convert without a route") << QStringList{"convert", "x"} << QByteArray();
    // The unknown option stands last with no value behind it, which also pins that its name is
    // judged before a value is missed.
    QTest::newRow("unknown option") << QStringList{"convert", "x", "r", "--fast"}
                                    << QByteArray("karuteo-gtfs: unknown option --fast\n");
    QTest::newRow("direction 2") << QStringList{"convert", "x", "r", "--direction", "2"}
                                 << QByteArray("karuteo-gtfs: --direction takes 0 or 1, once\n");
    // 0 is the nearest value below the allowed range of 1 to 99999.
    QTest::newRow("number 0") << QStringList{"convert", "x", "r", "--number", "0"}
                              << QByteArray("karuteo-gtfs: --number takes a route number from 1 to 99999, once\n");
    QTest::newRow("option without a value")
        << QStringList{"convert", "x", "r", "--out-dir"} << QByteArray("karuteo-gtfs: --out-dir needs a value\n");
}

void TestGtfsTool::wrongCommandLine()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, why);
    const Run r = runTool(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    // Compares just as many bytes as the expected reason has, and the next check wants the usage
    // text right behind them. With an empty reason the usage must therefore start at the first
    // byte.
    QCOMPARE(r.err.left(why.size()), why);
    QVERIFY(r.err.mid(why.size()).startsWith("usage: karuteo-gtfs routes FEED\n"));
}

void TestGtfsTool::routes()
{
    const Run r = runTool({QStringLiteral("routes"), feed("takaoka-komichi")});
    QCOMPARE(r.exitCode, 0);
    // The whole table is compared, so column order and tabs count. Both short names hold no
    // digits, so the number column shows "-", as does the empty direction_id.
    QCOMPARE(QString::fromUtf8(r.out),
             QStringLiteral("route_id\tnumber\troute_short_name\troute_long_name\tdirection_id\ttrips\tstops\t"
                            "first_stop\tlast_stop\n"
                            "KomichiOrange\t-\tオレンジ\tこみちオレンジルート\t-\t3\t31\t高岡駅前\t高岡駅前\n"
                            "KomichiBlue\t-\tブルー\tこみちブルールート\t-\t3\t40\t高岡駅前\t高岡駅前\n"));
    QVERIFY(r.err.isEmpty());
}

void TestGtfsTool::convert()
{
    QTemporaryDir dir;
    // Neither --out-dir nor --number is given: the files land in the working folder, hence the
    // "./" in the output, and 57 is the number the feed suggests.
    const Run r =
        runTool({QStringLiteral("convert"), feed("rinko-mlit-sample"), QStringLiteral("21000-0")}, dir.path());
    // Compared before the exit code, so that a failing run shows the tool's own message in the
    // test log.
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("wrote ./57.hy3, ./57tp.csv, ./57yomi.csv and ./57tt.csv\n"
                                                      "stops: 21\n"
                                                      "ticket numbers: 10\n"
                                                      "fares: 190 to 280 yen\n"
                                                      "stop pairs without a fare: 0\n"
                                                      "names changed: 0\n"
                                                      "timetable: 3 trips\n"));
    // entryList sorts by name, so 57tt.csv comes before 57yomi.csv here, while the tool names them
    // in its own order.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"57.hy3", "57tp.csv", "57tt.csv", "57yomi.csv"}));

    // Writes into the folder that already holds route 57; as number 8 gives other file names, no
    // --force is needed. The number has to be given because this route's name contains none.
    const Run flat =
        runTool({QStringLiteral("convert"), feed("takaoka-komichi"), QStringLiteral("KomichiBlue"),
                 QStringLiteral("--number"), QStringLiteral("8"), QStringLiteral("--out-dir"), dir.path()});
    QCOMPARE(flat.exitCode, 0);
    // A route with a single fare shows one amount, "100 yen", instead of a range such as "190 to
    // 280 yen".
    QVERIFY(flat.out.contains("\nticket numbers: 1\nfares: 100 yen\n"));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("8.hy3"))));
}

void TestGtfsTool::badInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");
    // Two lines are expected: the error in the feed, then the hint that convert adds when the fare
    // files are broken.
    QTest::newRow("broken fare_rules header")
        << QStringList{"convert", feed("ait-shuttle"), "R1000", "--number", "3"}
        << "karuteo-gtfs: fare_rules.txt: line 1: broken header: there is no fare_id column (the line reads "
           "\"fare_rules,route_id<TAB>,origin_id,destination_id\")\n"
           "karuteo-gtfs: give --without-fares to write the route's names and announcements with every fare 0\n";
    // Reached only after the route has converted without error, as the number is settled after
    // that.
    QTest::newRow("no number in the name")
        << QStringList{"convert", feed("takaoka-komichi"), "KomichiBlue"}
        << "karuteo-gtfs: route KomichiBlue: its route_short_name has no route number in it; give one with "
           "--number\n";
    QTest::newRow("no such route") << QStringList{"convert", feed("rinko-mlit-sample"), "21000-9"}
                                   << "karuteo-gtfs: routes.txt: there is no route_id 21000-9\n";
    // The route_id is a good one here, so it is the trip_id alone that stops the conversion.
    QTest::newRow("no such trip") << QStringList{"convert", feed("rinko-mlit-sample"), "21000-0", "--trip", "x"}
                                  << "karuteo-gtfs: trips.txt: there is no trip_id x\n";
    QTest::newRow("no feed") << QStringList{"routes", "/nonexistent/feed.zip"}
                             << "karuteo-gtfs: /nonexistent/feed.zip: no such file or folder\n";
}

void TestGtfsTool::badInput()
{
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const Run r = runTool(args, dir.path());
    QCOMPARE(r.exitCode, 1);
    // The whole of standard error is compared, so an extra warning beside the error would fail the
    // row.
    QCOMPARE(QString::fromUtf8(r.err), error);
    QVERIFY(r.out.isEmpty());
    // The tool runs with this folder as its default output folder. Hidden files are listed too, so
    // a leftover with a leading dot would be noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Each row puts something that is not a plain file where the tool expects one. An empty file name
// means the feed path itself, any other a table inside a feed folder.
void TestGtfsTool::notFiles_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");   // "fifo", or the target of a link
    QTest::addColumn<QString>("error");  // after the file's path
    QTest::newRow("routes: stop_times.txt a named pipe") << "routes"
                                                         << "stop_times.txt"
                                                         << "fifo"
                                                         << " is a named pipe, not a file";
    QTest::newRow("convert: translations.txt linked to /dev/zero") << "convert"
                                                                   << "translations.txt"
                                                                   << "/dev/zero"
                                                                   << " is a device, not a file";
    QTest::newRow("convert: fare_rules.txt a named pipe") << "convert"
                                                          << "fare_rules.txt"
                                                          << "fifo"
                                                          << " is a named pipe, not a file";
    QTest::newRow("routes: the feed itself a named pipe") << "routes"
                                                          << ""
                                                          << "fifo"
                                                          << " is a named pipe, not a file";
    QTest::newRow("routes: the feed itself /dev/zero") << "routes"
                                                       << ""
                                                       << "/dev/zero"
                                                       << " is a device, not a file";
}

// Neither is ever opened for reading, so the program can neither wait for
// a writer nor read without end; the time-out only guards the test.
void TestGtfsTool::notFiles()
{
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("feed"));
    QVERIFY(QDir().mkpath(folder));
    // The table under test is left out of the copy so that its name is free: neither mkfifo nor
    // QFile::link replaces an existing file.
    for (const QString& name : QDir(feed("rinko-mlit-sample")).entryList(QDir::Files))
        if (name != file)
            QVERIFY(QFile::copy(QDir(feed("rinko-mlit-sample")).filePath(name), QDir(folder).filePath(name)));
    // With no table named, the pipe or link takes the place of a zip feed, and the copied folder
    // goes unused.
    const QString path = file.isEmpty() ? dir.filePath(QStringLiteral("feed.zip")) : QDir(folder).filePath(file);
    // Mode 0600 lets the owner read the pipe, so the refusal has to come from what it is and not
    // from its permissions.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(kind, path));
    const QString feedPath = file.isEmpty() ? path : folder;
    // routes takes only the feed. convert is also given the output folder, so that the check at
    // the end looks where its files would have gone.
    const Run r = runTool(command == QLatin1String("routes") ? QStringList{command, feedPath}
                                                             : QStringList{command, feedPath, QStringLiteral("21000-0"),
                                                                           QStringLiteral("--out-dir"), dir.path()});
    QCOMPARE(r.exitCode, 1);
    // Only the first line is compared, because convert may add its hint about --without-fares
    // below the error.
    QCOMPARE(QString::fromUtf8(r.err).section(u'\n', 0, 0), QStringLiteral("karuteo-gtfs: ") + path + error);
    QVERIFY(r.out.isEmpty());
    // Filtered by name because the folder also holds the test's own feed and perhaps feed.zip;
    // only files of a converted route would match.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.hy3"), QStringLiteral("*.csv")}, QDir::Files),
             QStringList());
}

// Each row expects a success and gives the whole of standard error but only a part of the summary,
// so the figures may stop before the fares line.
void TestGtfsTool::warnings_data()
{
    QTest::addColumn<QString>("feed");  // empty: the 37-stop route
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QString>("figures");  // of the summary
    // The simulator's karuteo-pages.ini beside the tool; null: none.
    QTest::addColumn<QByteArray>("pages");
    QTest::newRow("no fare at all (rinko 25000-1)")
        << feed("rinko-mlit-sample") << "25000-1"
        << "karuteo-gtfs: warning: the route has no fare at all: the board shows no fare at any stop\n"
        << "ticket numbers: 1\nfares: none\n"
        << QByteArray();
    // With pages off only the first 30 of the 36 ticket numbers fit, which leaves 31 to 36 without
    // a fare on the board.
    QTest::newRow("36 ticket numbers, no pages")
        << QString() << "r1"
        << "karuteo-gtfs: warning: 36 ticket numbers: the board shows 30 cells, so no "
           "fare shows for tickets 31 to 36\n"
        << "ticket numbers: 36\nfares: 110 to 460 yen\n"
        << QByteArray("[pages]\nturn=0\nseconds=3\n");
    // The same route needs 2 pages, 30 tickets on the first and 6 on the second, and so gives no
    // warning. With no settings file the tool turns pages every 3 seconds.
    QTest::newRow("36 ticket numbers in pages") << QString() << "r1"
                                                << ""
                                                << "ticket numbers: 36, shown in 2 pages of 30, a page every 3 "
                                                   "seconds\nfares: 110 to 460 yen\n"
                                                << QByteArray();
    QTest::newRow("pages every 5 seconds") << QString() << "r1"
                                           << ""
                                           << "ticket numbers: 36, shown in 2 pages of 30, a page every 5 seconds\n"
                                           << QByteArray("[pages]\nturn=1\nseconds=5\n");
}

void TestGtfsTool::warnings()
{
    // This local variable hides the helper function feed() for the rest of the test, which is why
    // the sample's path is already put together in the data rows.
    QFETCH(QString, feed);
    QFETCH(QString, route);
    QFETCH(QByteArray, pages);
    QTemporaryDir dir;
    // 37 stops give the 36 ticket numbers the rows expect, 6 more than the board's 30 cells.
    if (feed.isEmpty()) {
        feed = dir.filePath(QStringLiteral("feed"));
        WriteFeedFolder(feed, LongRouteFeed(37));
    }
    // A copy in a folder of its own, where a karuteo beside it would keep its
    // settings.
    const QString tool = dir.filePath(QStringLiteral("karuteo-gtfs"));
    // The settings file is looked for beside the program, so a copy keeps rows apart and leaves
    // the build folder alone. QFile::copy carries the permissions over, so the copy can be run.
    QVERIFY(QFile::copy(QStringLiteral(GTFS_TOOL), tool));
    // A null array writes no file at all, which is not the same as an empty settings file; the
    // rows use it to test the tool without one.
    if (!pages.isNull())
        writeFile(dir.filePath(QStringLiteral("karuteo-pages.ini")), pages);
    const Run r = runTool({QStringLiteral("convert"), feed, route, QStringLiteral("--number"), QStringLiteral("7")},
                          dir.path(), tool);
    // Written all the same, and said on standard error.
    QCOMPARE(r.exitCode, 0);
    // QTEST compares with the row's "err" column directly, so that column needs no QFETCH.
    QTEST(QString::fromUtf8(r.err), "err");
    QFETCH(QString, figures);
    QVERIFY2(QString::fromUtf8(r.out).contains(figures), r.out.constData());
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("7.hy3"))));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("7tp.csv"))));
}

void TestGtfsTool::existingFilesNeedForce()
{
    QTemporaryDir dir;
    const QString tape = dir.filePath(QStringLiteral("57tp.csv"));
    // Two lines of text, which is the count the summary has to report after the forced run. Only
    // this one of the route's four files exists, so the message uses "is" and "it".
    writeFile(tape, "\"old\",1,1\r\n\"old\",1,3\r\n");
    const QStringList args{QStringLiteral("convert"), feed("rinko-mlit-sample"), QStringLiteral("21000-0"),
                           QStringLiteral("--out-dir"), dir.path()};
    const Run refused = runTool(args);
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(QString::fromUtf8(refused.err),
             QStringLiteral("karuteo-gtfs: %1 is there already; give --force to replace it\n").arg(tape));
    // The refusal came before writing, so none of the other three files has appeared.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("57tp.csv")});

    const Run forced = runTool(args + QStringList{QStringLiteral("--force")});
    QCOMPARE(forced.exitCode, 0);
    // endsWith pins the notice as the last line of the summary: 2 old lines against 20 new ones.
    QVERIFY(forced.out.endsWith(QStringLiteral("timetable: 3 trips\nreplaced %1, which had 2 announcement lines where "
                                               "this route has 20\n")
                                    .arg(tape)
                                    .toUtf8()));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"57.hy3", "57tp.csv", "57tt.csv", "57yomi.csv"}));

    // All there now: all named, and a tape of the right length is no news.
    const Run again = runTool(args);
    QCOMPARE(QString::fromUtf8(again.err),
             QStringLiteral("karuteo-gtfs: %1, %2, %3 and %4 are there already; give --force to replace them\n")
                 .arg(dir.filePath(QStringLiteral("57.hy3")), tape, dir.filePath(QStringLiteral("57yomi.csv")),
                      dir.filePath(QStringLiteral("57tt.csv"))));
    // The tape now has 20 lines and gets 20 again, so the summary ends with the timetable and no
    // "replaced" line follows.
    const Run same = runTool(args + QStringList{QStringLiteral("--force")});
    QCOMPARE(same.exitCode, 0);
    QVERIFY(same.out.endsWith("timetable: 3 trips\n"));
}

void TestGtfsTool::outDirIsMade()
{
    QTemporaryDir dir;
    // Two levels that do not exist yet, so the tool has to make the parent folder too.
    const QString out = dir.filePath(QStringLiteral("new/routes"));
    const Run r = runTool({QStringLiteral("convert"), feed("rinko-mlit-sample"), QStringLiteral("21000-0"),
                           QStringLiteral("--out-dir"), out});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(QDir(out).entryList(QDir::Files), (QStringList{"57.hy3", "57tp.csv", "57tt.csv", "57yomi.csv"}));

    // A file where the folder would be is said, and nothing is made.
    writeFile(dir.filePath(QStringLiteral("plain")), "x");
    const Run blocked = runTool({QStringLiteral("convert"), feed("rinko-mlit-sample"), QStringLiteral("21000-0"),
                                 QStringLiteral("--out-dir"), dir.filePath(QStringLiteral("plain/sub"))});
    // "plain" is a file, so no folder can be made below it. mkpath fails before anything is
    // written, and the status is 1.
    QCOMPARE(blocked.exitCode, 1);
    QCOMPARE(
        QString::fromUtf8(blocked.err),
        QStringLiteral("karuteo-gtfs: %1: cannot make the folder\n").arg(dir.filePath(QStringLiteral("plain/sub"))));
}

void TestGtfsTool::keepPlatform()
{
    QTemporaryDir dir;
    const QString feedPath = feed("rinko-mlit-sample");
    // The two runs differ only in --keep-platform and in the number, 1 and 2, which keeps their
    // files apart in one folder without --force.
    QVERIFY(runTool({QStringLiteral("convert"), feedPath, QStringLiteral("21000-0"), QStringLiteral("--number"),
                     QStringLiteral("1")},
                    dir.path())
                .exitCode
            == 0);
    QVERIFY(runTool({QStringLiteral("convert"), feedPath, QStringLiteral("21000-0"), QStringLiteral("--number"),
                     QStringLiteral("2"), QStringLiteral("--keep-platform")},
                    dir.path())
                .exitCode
            == 0);
    QFile trimmed(dir.filePath(QStringLiteral("1tp.csv")));
    QFile kept(dir.filePath(QStringLiteral("2tp.csv")));
    QVERIFY(trimmed.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly));
    // In code page 932: 南幸町二丁目 and 南幸町二丁目１番のりば.
    const QByteArray bare = QByteArray::fromHex("93EC8D4B92AC93F1929A96DA");
    // The longer name begins with the shorter one, so finding the bare name proves nothing about
    // the platform. The checks below therefore look for the bare name with です right behind it, and
    // for the longer name.
    const QByteArray platform = bare + QByteArray::fromHex("825094D482CC82E882CE");
    const QByteArray trimmedText = trimmed.readAll();
    const QByteArray keptText = kept.readAll();
    QVERIFY(trimmedText.contains(bare + "\x82\xC5\x82\xB7"));  // …です
    QVERIFY(!trimmedText.contains(platform));
    QVERIFY(keptText.contains(platform));
}

// The announcement file names 末吉橋 as the board does; its reading file
// holds the feed's reading, which the voice then takes.
void TestGtfsTool::convertedRouteReadsTheFeedsReadings()
{
    QTemporaryDir dir;
    QCOMPARE(
        runTool({QStringLiteral("convert"), feed("rinko-mlit-sample"), QStringLiteral("21000-0")}, dir.path()).exitCode,
        0);
    QFile tape(dir.filePath(QStringLiteral("57tp.csv")));
    QVERIFY(tape.open(QIODevice::ReadOnly));
    const QString text = Cp932::Decode(tape.readAll());
    // Index 7 is the eighth line. value() gives an empty string when there are fewer lines, so a
    // short file fails the comparison instead of running past the end of the list.
    QCOMPARE(text.split(QStringLiteral("\r\n")).value(7), QStringLiteral("\"次は、末吉橋です。\",1,1"));
    QVERIFY(!text.contains(QStringLiteral("すえよしばし")));
    QFile readings(dir.filePath(QStringLiteral("57yomi.csv")));
    QVERIFY(readings.open(QIODevice::ReadOnly));
    // Split into lines first, so the entry has to be a complete line and not a part of a longer
    // one.
    QVERIFY(readings.readAll().split('\n').contains("末吉橋,すえよしばし"));

    // Only the tape is named on the command line. The speech below can match the feed's readings
    // only if they reach the speaking tool without being passed to it.
    const Run spoken = runTool({QStringLiteral("--tape"), dir.filePath(QStringLiteral("57tp.csv"))}, dir.path(),
                               QStringLiteral(SPEAK_TOOL));
    QCOMPARE(spoken.err, QByteArray());
    const QStringList said = QString::fromUtf8(spoken.out).split(u'\n');
    // The output has one line for each announcement in the same order, so index 7 here is the line
    // checked in the tape above.
    QCOMPARE(said.value(7), QStringLiteral("ツギワ、 スエヨシバシデス。"));
    // Index 19 is the last of the route's 20 announcements, the one for the terminus.
    QCOMPARE(said.value(19), QStringLiteral("ツギワ、 シューテン、 カワサキエキニシグチデス。"));
    // The destination 末吉橋矢向循環 with the feed's readings of its words.
    QVERIFY2(said.value(0).startsWith(QStringLiteral("スエヨシバシヤコウジュンカンユキデス。")),
             qPrintable(said.value(0)));
}

// The rinko sample with its fare_rules.txt header cut to two columns: refused,
// with the way out, and converted without fares when asked.
void TestGtfsTool::withoutFares()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("feed"));
    QVERIFY(QDir().mkpath(folder));
    // The whole feed is copied so that its fare rules can be broken without touching the sample.
    for (const QString& name : QDir(feed("rinko-mlit-sample")).entryList(QDir::Files))
        QVERIFY(QFile::copy(QDir(feed("rinko-mlit-sample")).filePath(name), QDir(folder).filePath(name)));
    QFile rules(QDir(folder).filePath(QStringLiteral("fare_rules.txt")));
    QVERIFY(rules.open(QIODevice::ReadOnly));
    QByteArray text = rules.readAll();
    rules.close();
    text.replace("fare_id,route_id,origin_id,destination_id,contains_id", "fare_id,route_id");
    // Truncate matters because the new text is shorter; the end of the old text must not stay
    // behind it.
    QVERIFY(rules.open(QIODevice::WriteOnly | QIODevice::Truncate));
    rules.write(text);
    rules.close();

    const QStringList args{QStringLiteral("convert"), folder, QStringLiteral("21000-0"), QStringLiteral("--out-dir"),
                           dir.path()};
    Run r = runTool(args);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(QString::fromUtf8(r.err),
             QStringLiteral("karuteo-gtfs: fare_rules.txt: line 2: 5 fields, but the header names 2 columns; the "
                            "fields after the last column would be lost\n"
                            "karuteo-gtfs: give --without-fares to write the route's names and announcements with "
                            "every fare 0\n"));
    QVERIFY(r.out.isEmpty());
    // The feed folder lies in the same place, but the filter lists files only, so an empty list
    // means that nothing was written.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());

    // The same arguments and folder as before, without --force: this works only because the
    // refused run left no files.
    r = runTool(args + QStringList{QStringLiteral("--without-fares")});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.contains("\nfares: left out (--without-fares), every fare is 0\n"), r.out.constData());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"57.hy3", "57tp.csv", "57tt.csv", "57yomi.csv"}));
}

// Makes a main without an application object. That is enough here, as QProcess is used with
// blocking waits and needs no event loop.
QTEST_APPLESS_MAIN(TestGtfsTool)
#include "tst_gtfstool.moc"
