/*
 * Checks the path from a child process's output to measured values: parsing the "key value" lines,
 * running one process, and running many with warm-up. Small shell scripts stand in for the
 * measuring programs, so each exit code, signal and report is known beforehand. Where the number
 * of processes started matters, the script adds a line to a file in a temporary directory, and the
 * count of lines tells how many ran.
 */
#include "SeparateRuns.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kShell = QStringLiteral("/bin/sh");

// Arguments that make the shell run the text as a script.
QStringList Script(const QString& text)
{
    return {QStringLiteral("-c"), text};
}

}  // namespace

class TestSeparateRuns : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void parseRefuses_data();
    void parseRefuses();
    void runReadsTheReport();
    void runNotesWhenItStarted();
    void runFailures_data();
    void runFailures();
    void warmupRunsAreNotKept();
    void manyStopsAtTheFirstFailure();
    void currentProgramIsThisTest();
};

void TestSeparateRuns::parse_data()
{
    QTest::addColumn<QByteArray>("output");
    // The keys must be listed in sorted order, as parse() sorts what it gets before comparing.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<QList<double>>>("values");
    QTest::newRow("one of each") << QByteArray("main_ns 120\npaint_ns 5120\n") << QStringList{"main_ns", "paint_ns"}
                                 << QList<QList<double>>{{120}, {5120}};
    // The values of a repeated key stay in the order printed, 9.5 before 8.25, though another key
    // stands between them.
    QTest::newRow("a key again keeps the order")
        << QByteArray("later_reset_ms 9.5\nfirst_reset_ms 30\nlater_reset_ms 8.25\n")
        << QStringList{"first_reset_ms", "later_reset_ms"} << QList<QList<double>>{{30}, {9.5, 8.25}};
    // Blank lines are skipped, a tab separates like a space, and neither leading spaces nor the CR
    // end up in the key or value.
    QTest::newRow("blank lines, tabs and CR LF")
        << QByteArray("\n  VmHWM_kb\t81234\r\n\n") << QStringList{"VmHWM_kb"} << QList<QList<double>>{{81234}};
    QTest::newRow("exponent") << QByteArray("t 1.5e+06") << QStringList{"t"} << QList<QList<double>>{{1.5e6}};
}

void TestSeparateRuns::parse()
{
    QFETCH(QByteArray, output);
    QFETCH(QStringList, keys);
    QFETCH(QList<QList<double>>, values);
    const std::optional<RunValues> parsed = ParseRunValues(output);
    QVERIFY(parsed);
    QStringList got = parsed->keys();
    got.sort();
    QCOMPARE(got, keys);
    // The key lists are equal by now, so index i names the same key in both.
    for (qsizetype i = 0; i < keys.size(); ++i)
        QCOMPARE(parsed->value(keys[i]), values[i]);
}

void TestSeparateRuns::parseRefuses_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("error");
    // One bad line refuses the whole output, even after a good one, and the error quotes that
    // line.
    QTest::newRow("a word for a value") << QByteArray("paint_ns 12\nrss lots\n")
                                        << QStringLiteral("not a measured value: rss lots");
    QTest::newRow("a key alone") << QByteArray("paint_ns") << QStringLiteral("not a measured value: paint_ns");
    QTest::newRow("a warning on the report")
        << QByteArray("QStandardPaths: wrong permissions 0755")
        << QStringLiteral("not a measured value: QStandardPaths: wrong permissions 0755");
}

void TestSeparateRuns::parseRefuses()
{
    QFETCH(QByteArray, output);
    QString error;
    QVERIFY(!ParseRunValues(output, &error));
    QTEST(error, "error");
}

void TestSeparateRuns::runReadsTheReport()
{
    QString error;
    // The child's standard error is not the report.
    const auto run = RunOnce(kShell, Script(QStringLiteral("echo a 1; echo noise >&2; echo b 2.5; echo a 3")), &error);
    QVERIFY2(run, qPrintable(error));
    // Both values of "a" are kept in order, though "b" was printed between them.
    QCOMPARE(run->values.value(QStringLiteral("a")), QList<double>({1, 3}));
    QCOMPARE(run->values.value(QStringLiteral("b")), QList<double>({2.5}));
    // Had standard error been parsed too, "noise" would be a key without a value and the run would
    // have failed.
    QCOMPARE(run->values.size(), 2);
}

void TestSeparateRuns::runNotesWhenItStarted()
{
    const qint64 before = MonotonicNs();
    const auto run = RunOnce(kShell, Script(QStringLiteral("echo x 1")));
    const qint64 after = MonotonicNs();
    QVERIFY(run);
    // The start time must come from the same clock as MonotonicNs(), or it could not be held
    // between the two readings.
    QVERIFY(run->spawnNs >= before);
    QVERIFY(run->spawnNs <= after);
}

void TestSeparateRuns::runFailures_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    // The report itself is good here, so the exit code alone must make the run fail.
    QTest::newRow("exit code") << kShell << Script(QStringLiteral("echo a 1; exit 3"))
                               << QStringLiteral("/bin/sh ended with exit code 3");
    // $$ is the shell's own process number, so the shell kills itself; KILL is signal 9.
    QTest::newRow("signal") << kShell << Script(QStringLiteral("kill -KILL $$"))
                            << QStringLiteral("/bin/sh ended by signal 9");
    // A successful exit with no output still counts as a failure.
    QTest::newRow("no report") << kShell << Script(QStringLiteral("true"))
                               << QStringLiteral("/bin/sh reported nothing");
    QTest::newRow("bad report") << kShell << Script(QStringLiteral("echo done"))
                                << QStringLiteral("not a measured value: done");
    QTest::newRow("no such program") << QStringLiteral("/nonexistent/measure") << QStringList{}
                                     << QStringLiteral("cannot start /nonexistent/measure: No such file or directory");
}

void TestSeparateRuns::runFailures()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QString error;
    QVERIFY(!RunOnce(program, arguments, &error));
    QTEST(error, "error");
}

void TestSeparateRuns::warmupRunsAreNotKept()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Each run reports how many runs there have been, itself included.
    const QString count = dir.filePath(QStringLiteral("count"));
    // Three kept runs after two warm-up runs make five processes. They report 1 to 5 in turn; 1
    // and 2 belong to the warm-up and are dropped.
    const auto runs =
        RunMany(kShell, Script(QStringLiteral("echo . >> '%1'; echo run $(wc -l < '%1')").arg(count)), 3, 2);
    QVERIFY(runs);
    QCOMPARE(runs->size(), 3);
    QList<double> seen;
    for (const SeparateRun& run : *runs)
        seen << run.values.value(QStringLiteral("run"));
    QCOMPARE(seen, QList<double>({3, 4, 5}));
}

void TestSeparateRuns::manyStopsAtTheFirstFailure()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString count = dir.filePath(QStringLiteral("count"));
    // The second run fails; no third one starts.
    const QString script =
        QStringLiteral("echo . >> '%1'; n=$(wc -l < '%1'); [ $n -ne 2 ] || exit 1; echo run $n").arg(count);
    // Run 1 finds one line and reports 1. Run 2 finds two lines, so the test before || is false
    // and the shell exits with 1.
    QString error;
    QVERIFY(!RunMany(kShell, Script(script), 5, 0, &error));
    QCOMPARE(error, QStringLiteral("/bin/sh ended with exit code 1"));
    QFile file(count);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The failing run wrote its line before it ended, so two lines mean two processes out of the
    // five asked for.
    QCOMPARE(file.readAll().count('\n'), 2);
}

void TestSeparateRuns::currentProgramIsThisTest()
{
    // The expected name is that of the built test program, so renaming the program means changing
    // it here.
    QCOMPARE(QFileInfo(CurrentProgram()).fileName(), QStringLiteral("tst_separateruns"));
    QVERIFY(QFileInfo(CurrentProgram()).isAbsolute());
}

QTEST_APPLESS_MAIN(TestSeparateRuns)
#include "tst_separateruns.moc"
