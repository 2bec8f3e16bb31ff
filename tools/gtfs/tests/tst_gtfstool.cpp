// Runs the built karuteo-gtfs program: what it prints where, exit codes, and
// that a refused conversion writes nothing.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run runTool(const QStringList& args, const QString& workDir = QString())
{
    QProcess p;
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(QStringLiteral(GTFS_TOOL), args);
    Run r;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QString feed(const char* name)
{
    return QStringLiteral(KARUTEO_SOURCE_DIR "/src/routeimport/tests/data/") + QLatin1String(name);
}

}  // namespace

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
};

void TestGtfsTool::wrongCommandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("why");  // the line before the usage, if any
    QTest::newRow("nothing") << QStringList() << QByteArray();
    QTest::newRow("unknown command") << QStringList{"list", "x"} << QByteArray();
    QTest::newRow("routes without a feed") << QStringList{"routes"} << QByteArray();
    QTest::newRow("convert without a route") << QStringList{"convert", "x"} << QByteArray();
    QTest::newRow("unknown option") << QStringList{"convert", "x", "r", "--fast"}
                                    << QByteArray("karuteo-gtfs: unknown option --fast\n");
    QTest::newRow("direction 2") << QStringList{"convert", "x", "r", "--direction", "2"}
                                 << QByteArray("karuteo-gtfs: --direction takes 0 or 1, once\n");
    QTest::newRow("number 0") << QStringList{"convert", "x", "r", "--number", "0"}
                              << QByteArray("karuteo-gtfs: --number takes a route number from 1 to 99999, once\n");
    QTest::newRow("option without a value") << QStringList{"convert", "x", "r", "--out-dir"}
                                            << QByteArray("karuteo-gtfs: --out-dir needs a value\n");
}

void TestGtfsTool::wrongCommandLine()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, why);
    const Run r = runTool(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    QCOMPARE(r.err.left(why.size()), why);
    QVERIFY(r.err.mid(why.size()).startsWith("usage: karuteo-gtfs routes FEED\n"));
}

void TestGtfsTool::routes()
{
    const Run r = runTool({QStringLiteral("routes"), feed("takaoka-komichi")});
    QCOMPARE(r.exitCode, 0);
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
    const Run r = runTool({QStringLiteral("convert"), feed("rinko-mlit-sample"), QStringLiteral("21000-0")},
                          dir.path());
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("wrote ./57.hy3 and ./57tp.csv\n"
                                                      "stops: 21\n"
                                                      "ticket numbers: 10\n"
                                                      "fares: 190 to 280 yen\n"
                                                      "stop pairs without a fare: 0\n"
                                                      "names changed: 0\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"57.hy3", "57tp.csv"}));

    const Run flat = runTool({QStringLiteral("convert"), feed("takaoka-komichi"), QStringLiteral("KomichiBlue"),
                              QStringLiteral("--number"), QStringLiteral("8"), QStringLiteral("--out-dir"),
                              dir.path()});
    QCOMPARE(flat.exitCode, 0);
    QVERIFY(flat.out.contains("\nticket numbers: 1\nfares: 100 yen\n"));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("8.hy3"))));
}

void TestGtfsTool::badInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");
    QTest::newRow("broken fare_rules header")
        << QStringList{"convert", feed("ait-shuttle"), "R1000", "--number", "3"}
        << "karuteo-gtfs: fare_rules.txt: line 1: broken header: there is no fare_id column (the line reads "
           "\"fare_rules,route_id<TAB>,origin_id,destination_id\")\n";
    QTest::newRow("no number in the name")
        << QStringList{"convert", feed("takaoka-komichi"), "KomichiBlue"}
        << "karuteo-gtfs: route KomichiBlue: its route_short_name has no route number in it; give one with "
           "--number\n";
    QTest::newRow("no such route") << QStringList{"convert", feed("rinko-mlit-sample"), "21000-9"}
                                   << "karuteo-gtfs: routes.txt: there is no route_id 21000-9\n";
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
    QCOMPARE(QString::fromUtf8(r.err), error);
    QVERIFY(r.out.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestGtfsTool::notFiles_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");  // "fifo", or the target of a link
    QTest::addColumn<QString>("error");  // after the file's path
    QTest::newRow("routes: stop_times.txt a named pipe")
        << "routes" << "stop_times.txt" << "fifo" << " is a named pipe, not a file";
    QTest::newRow("convert: translations.txt linked to /dev/zero")
        << "convert" << "translations.txt" << "/dev/zero" << " is a device, not a file";
    QTest::newRow("convert: fare_rules.txt a named pipe")
        << "convert" << "fare_rules.txt" << "fifo" << " is a named pipe, not a file";
    QTest::newRow("routes: the feed itself a named pipe") << "routes" << "" << "fifo" << " is a named pipe, not a file";
    QTest::newRow("routes: the feed itself /dev/zero") << "routes" << "" << "/dev/zero" << " is a device, not a file";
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
    for (const QString& name : QDir(feed("rinko-mlit-sample")).entryList(QDir::Files))
        if (name != file)
            QVERIFY(QFile::copy(QDir(feed("rinko-mlit-sample")).filePath(name), QDir(folder).filePath(name)));
    const QString path = file.isEmpty() ? dir.filePath(QStringLiteral("feed.zip")) : QDir(folder).filePath(file);
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(kind, path));
    const QString feedPath = file.isEmpty() ? path : folder;
    const Run r = runTool(command == QLatin1String("routes")
                              ? QStringList{command, feedPath}
                              : QStringList{command, feedPath, QStringLiteral("21000-0"), QStringLiteral("--out-dir"),
                                            dir.path()});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(QString::fromUtf8(r.err), QStringLiteral("karuteo-gtfs: ") + path + error + u'\n');
    QVERIFY(r.out.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.hy3"), QStringLiteral("*.csv")}, QDir::Files), QStringList());
}

QTEST_APPLESS_MAIN(TestGtfsTool)
#include "tst_gtfstool.moc"
