// The measuring programs as scripts/measure.sh runs them: each run a new
// process, the report one line per figure.

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// One figure line of a report. Run() fills the four fields by position, so their order here must
// match the order of the captures it passes.
struct Figure {
    double median = 0;
    double min = 0;
    double max = 0;
    int runs = 0;
};

// What one program run left behind. exitCode stays at -1 unless the process ended by itself, so a
// time-out, a crash and a failed start all differ from each real exit code the tests expect.
struct Report {
    int exitCode = -1;
    QString errors;
    // QMap keeps its keys sorted, so the tests compare keys() with lists in sorted order, not in
    // the order the program printed them.
    QMap<QString, Figure> figures;  // by name
    QStringList strayLines;
};

// Runs the program to its end and sorts its standard output into figures and stray lines. The
// tests compare strayLines with an empty list, so a line in a changed format shows up there
// instead of vanishing.
Report Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    Report report;
    // The wait gives up after two minutes, and also returns false when the program could not be
    // started. The second wait, after kill(), lets the process end before the QProcess is
    // destroyed.
    if (!process.waitForFinished(120'000)) {
        process.kill();
        process.waitForFinished();
        report.errors = QStringLiteral("did not finish");
        return report;
    }
    // exitCode() means something only after a normal exit, so a crash is turned into -1.
    report.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    report.errors = QString::fromUtf8(process.readAllStandardError());
    // For example "reset (t): median 9.5 ms (min 8, max 11; 4 runs)" gives the name "reset (t)",
    // then 9.5, ms, 8, 11 and 4. The unit is a single word, except "% of one core", which has
    // spaces and needs its own branch. "runs?" also takes "1 run".
    static const QRegularExpression line(
        QStringLiteral(R"(^(.+): median (\S+) (\S+|% of one core) \(min (\S+), max (\S+); (\d+) runs?\)$)"));
    for (const QString& text : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch()) {
            report.strayLines << text;
            continue;
        }
        // Capture 3, the unit, is left out. A name printed twice keeps only its last line.
        report.figures[m.captured(1)] = {m.captured(2).toDouble(), m.captured(4).toDouble(), m.captured(5).toDouble(),
                                         m.captured(6).toInt()};
    }
    return report;
}

}  // namespace

class TestMeasurePrograms : public QObject {
    Q_OBJECT

private slots:
    void startup();
    void startupSteps();
    void reset();
    void badOptionShowsUsage_data();
    void badOptionShowsUsage();
};

void TestMeasurePrograms::startup()
{
    const Report r = Run(QStringLiteral(STARTUP_TOOL), {"--runs", "2", "--warmup", "0", "--label", "test"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.errors));
    QCOMPARE(r.strayLines, QStringList());
    // The whole key list is compared, so an extra figure fails as well as a missing one. Capital R
    // sorts before the small letters.
    QCOMPARE(r.figures.keys(),
             QStringList({"RSS at the first board paint (test)", "peak RSS at the first board paint (test)",
                          "start-up to the first board paint, from exec (test)",
                          "start-up to the first board paint, from main() (test)"}));
    for (const Figure& f : r.figures) {
        QCOMPARE(f.runs, 2);
        QVERIFY(f.min > 0);
        QVERIFY(f.min <= f.median);
        QVERIFY(f.median <= f.max);
    }
    const Figure fromExec = r.figures.value(QStringLiteral("start-up to the first board paint, from exec (test)"));
    const Figure fromMain = r.figures.value(QStringLiteral("start-up to the first board paint, from main() (test)"));
    // The process is made and linked before main() runs.
    QVERIFY(fromExec.min > fromMain.min);
    // If each run's time from exec is longer than its time from main(), both the smallest and the
    // largest must be longer too, whichever runs they come from.
    QVERIFY(fromExec.max > fromMain.max);
    const Figure peak = r.figures.value(QStringLiteral("peak RSS at the first board paint (test)"));
    const Figure now = r.figures.value(QStringLiteral("RSS at the first board paint (test)"));
    // The peak is a high-water mark, so it cannot be below the current size read at the same
    // point.
    QVERIFY(peak.min >= now.min);
    // The program holds its windows, fonts and sound library by then.
    QVERIFY2(now.min > 10, qPrintable(QString::number(now.min)));
}

void TestMeasurePrograms::startupSteps()
{
    // With a single run the median is that run's own value, so the steps compared below come from
    // one process.
    const Report r = Run(QStringLiteral(STARTUP_TOOL), {"--runs", "1", "--warmup", "0", "--label", "t", "--steps"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.errors));
    const QStringList steps{"Icon",      "KaruteoApp",  "CloseAllSounds", "ClearFareCells", "ApplyStartupDefaults",
                            "ShowPanel", "RaisePanel",  "MoveBoard",      "MovePanel",      "Outline",
                            "Repaint",   "LoadSettings"};
    // Starting from 0 also checks that the first step does not begin before main().
    double previous = 0;
    for (const QString& step : steps) {
        const QString name = QStringLiteral("start-up step %1 begins, from main() (t)").arg(step);
        QVERIFY2(r.figures.contains(name), qPrintable(name));
        QCOMPARE(r.figures.value(name).runs, 1);
        // In the order the start-up takes them.
        QVERIFY2(r.figures.value(name).median >= previous, qPrintable(step));
        previous = r.figures.value(name).median;
    }
    // The four figures of a plain run plus the twelve steps make 16, so a step printed but not
    // listed above fails here.
    QCOMPARE(r.figures.size(), 4 + steps.size());
}

void TestMeasurePrograms::reset()
{
    const Report r = Run(QStringLiteral(RESET_TOOL), {"--runs", "2", "--warmup", "0", "--resets", "3", "--label", "t"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.errors));
    QCOMPARE(r.strayLines, QStringList());
    const QString first = QStringLiteral("first reset of a 301-record route in a new process, lamp test cut out (t)");
    const QString later = QStringLiteral("later resets of the same route, lamp test cut out (t)");
    QCOMPARE(r.figures.keys(), QStringList({first, later}));
    QCOMPARE(r.figures.value(first).runs, 2);
    // Two processes of three resets each: the first of each goes to the other figure, which leaves
    // 2 x (3 - 1) = 4. The count here is of values, not of processes.
    QCOMPARE(r.figures.value(later).runs, 4);
    QVERIFY(r.figures.value(first).min > 0);
    QVERIFY(r.figures.value(later).min > 0);
}

void TestMeasurePrograms::badOptionShowsUsage_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    // --resets belongs to the other program, so this one must refuse it.
    QTest::newRow("start-up") << QStringLiteral(STARTUP_TOOL) << QStringList{"--resets", "3"}
                              << QStringLiteral("unknown option: --resets\nusage: karuteo-measure-startup");
    QTest::newRow("reset") << QStringLiteral(RESET_TOOL) << QStringList{"--runs", "0"}
                           << QStringLiteral(
                                  "--runs needs a whole number of at least 1, not \"0\"\n"
                                  "usage: karuteo-measure-reset");
}

void TestMeasurePrograms::badOptionShowsUsage()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const Report r = Run(program, arguments);
    QCOMPARE(r.exitCode, 2);
    // Only the start is compared, as the usage text goes on after the program's name.
    QVERIFY2(r.errors.startsWith(error), qPrintable(r.errors));
    QVERIFY(r.figures.isEmpty());
}

QTEST_APPLESS_MAIN(TestMeasurePrograms)
#include "tst_measureprograms.moc"
