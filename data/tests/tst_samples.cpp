// The sample routes: each CSV converts to a fare file and back unchanged,
// the build put the same file beside the other sample data, and the fares
// follow the rule of a real board.

#include "Hy3Csv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool runTool(const QStringList& args, QByteArray* out = nullptr)
{
    QProcess p;
    p.start(QStringLiteral(HY3_TOOL), args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    if (out)
        *out = p.readAllStandardOutput();
    return true;
}

QString sampleFolder()
{
    return QStringLiteral(KARUTEO_SOURCE_DIR "/data/sample");
}

// One row per route CSV, so a route added later is checked too.
void addRouteRows()
{
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("route");
    const QStringList files = QDir(sampleFolder()).entryList({QStringLiteral("route*.csv")}, QDir::Files, QDir::Name);
    QVERIFY2(!files.isEmpty(), "no sample routes found");
    for (const QString& f : files) {
        const QString route = f.mid(5).chopped(4);
        QTest::newRow(qPrintable(route)) << sampleFolder() + u'/' + f << route;
    }
}

}  // namespace

class TestSamples : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() { addRouteRows(); }
    void roundTrip();
    void builtBesideTheProgramData_data() { addRouteRows(); }
    void builtBesideTheProgramData();
    void faresFollowTickets_data() { addRouteRows(); }
    void faresFollowTickets();
    void routesShowWhatTheyAreFor();
};

void TestSamples::roundTrip()
{
    QFETCH(QString, csv);
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.hy3"));
    const QString again = dir.filePath(QStringLiteral("again.hy3"));
    const QString text = dir.filePath(QStringLiteral("back.csv"));

    QVERIFY(runTool({QStringLiteral("from-csv"), csv, first}));
    QByteArray back;
    QVERIFY(runTool({QStringLiteral("to-csv"), first}, &back));
    QCOMPARE(back, readFile(csv));  // the sample is kept in canonical form

    QFile f(text);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(back);
    f.close();
    QVERIFY(runTool({QStringLiteral("from-csv"), text, again}));
    QVERIFY(!readFile(first).isEmpty());
    QCOMPARE(readFile(again), readFile(first));
}

void TestSamples::builtBesideTheProgramData()
{
    QFETCH(QString, csv);
    QFETCH(QString, route);
    QTemporaryDir dir;
    const QString expected = dir.filePath(QStringLiteral("expected.hy3"));
    QVERIFY(runTool({QStringLiteral("from-csv"), csv, expected}));
    const QString built = QStringLiteral(KARUTEO_BINARY_DIR "/data/sample/") + route + QStringLiteral(".hy3");
    QVERIFY2(QFile::exists(built), qPrintable(built));
    QCOMPARE(readFile(built), readFile(expected));
}

void TestSamples::faresFollowTickets()
{
    // Ticket r is issued at stop r. While record r is current the board shows,
    // for every ticket taken at an earlier stop, the fare from there to stop
    // r; tickets not issued yet hold 0, which the cells' default zero mode
    // shows blank (-1 would show as -1 or 0 in every zero mode).
    QFETCH(QString, csv);
    const Hy3Csv::Parsed parsed = Hy3Csv::FromCsv(readFile(csv));
    QVERIFY2(parsed.ok(), qPrintable(parsed.error));
    const QList<FareRecord>& rs = parsed.records;
    QVERIFY(rs.size() >= 2);
    for (int r = 1; r <= rs.size(); ++r) {
        const FareRecord& rec = rs[r - 1];
        QCOMPARE(int(rec.ticketNumber), r);
        for (int c = 1; c <= 30; ++c) {
            const int fare = rec.column(c);
            if (c >= r) {
                QCOMPARE(fare, 0);
                continue;
            }
            QVERIFY2(fare >= 100 && fare % 10 == 0, qPrintable(QStringLiteral("record %1 c%2").arg(r).arg(c)));
            if (c + 1 < r)  // boarding later never costs more
                QVERIFY2(fare >= rec.column(c + 1), qPrintable(QStringLiteral("record %1 c%2").arg(r).arg(c)));
            if (c < r - 1)  // riding further never costs less
                QVERIFY2(fare >= rs[r - 2].column(c), qPrintable(QStringLiteral("record %1 c%2").arg(r).arg(c)));
        }
        // Column 31 picks the step sound: 3 at the terminus, 1 or 2 elsewhere.
        QCOMPARE(rec.column(31) == 3, r == rs.size());
        QVERIFY(rec.column(31) >= 1 && rec.column(31) <= 3);
    }
}

void TestSamples::routesShowWhatTheyAreFor()
{
    auto load = [](const QString& route) {
        return Hy3Csv::FromCsv(readFile(sampleFolder() + QStringLiteral("/route") + route + QStringLiteral(".csv")))
            .records;
    };
    QCOMPARE(load(QStringLiteral("3")).size(), 6);

    const QList<FareRecord> r12 = load(QStringLiteral("12"));
    QVERIFY(r12.size() >= 20 && r12.size() <= 30);
    QCOMPARE(int(r12[1].column(1)), 180);

    // Names wider than the strip's eight full-width characters, so they
    // scroll, and tickets of two digits.
    const QList<FareRecord> r101 = load(QStringLiteral("101"));
    int longNames = 0;
    for (const FareRecord& r : r101)
        longNames += r.stopName.size() > 8;
    QVERIFY(longNames >= 3);
    QVERIFY(r101.last().ticketNumber > 9);
}

QTEST_APPLESS_MAIN(TestSamples)
#include "tst_samples.moc"
