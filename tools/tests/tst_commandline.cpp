// Every program answers --help and --version before anything else, without a
// display, and refuses an unknown option with exit status 2.

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

namespace {

// Starts each of the project's programs as a separate process without a display and checks how it
// answers its command line. RunProgram cleans the environment, runs the program and returns its
// status and both outputs as a Run. The list kPrograms feeds the rows of answers and
// unknownOption, while further rows and qtOptionsPassToQt deal with karuteo alone, which also
// takes Qt's options. An exit code of -1 stands for a run that did not end by itself.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Run with no display of any kind: an answer that needed one, or a
// simulator that started, would fail or hang instead.
Run RunProgram(const QString& program, const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: a value such as offscreen, set for the test run, would let a
    // program that opens a window pass.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(PROGRAM_DIR "/") + program, args);
    Run run;
    // A program that hangs is killed and waited for, so that none is left running behind the next
    // row. The Run returned then still has -1 and empty outputs.
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Each name is both the executable in PROGRAM_DIR and the name the program must print of itself. A
// program added here gets all the common rows.
const char* const kPrograms[] = {"karuteo",
                                 "karuteo-hy3",
                                 "karuteo-gtfs",
                                 "karuteo-speak",
                                 "karuteo-snapshot",
                                 "karuteo-measure-startup",
                                 "karuteo-measure-reset",
                                 "karuteo-measure-midi",
                                 "karuteo-measure-wav",
                                 "karuteo-measure-bare",
                                 "karuteo-measure-launch"};

}  // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void unknownOption_data();
    void unknownOption();
    void qtOptionsPassToQt_data();
    void qtOptionsPassToQt();
};

void TestCommandLine::answers_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("outStart");
    // Four rows for each of the 11 programs, 44 in all.
    for (const char* program : kPrograms) {
        const QString name = QString::fromLatin1(program);
        // The literals around KARUTEO_VERSION are joined by the compiler, so the macro has to be a
        // string literal itself.
        const QByteArray version = name.toLatin1() + " " KARUTEO_VERSION "\n";
        // The space after the name matters: without it, "usage: karuteo" would also accept the
        // usage of karuteo-hy3.
        QTest::addRow("%s --help", program)
            << name << QStringList{QStringLiteral("--help")} << QByteArray("usage: " + name.toLatin1() + ' ');
        QTest::addRow("%s -h", program) << name << QStringList{QStringLiteral("-h")}
                                        << QByteArray("usage: " + name.toLatin1() + ' ');
        QTest::addRow("%s --version", program) << name << QStringList{QStringLiteral("--version")} << version;
        // Whatever comes before: the answer comes first.
        QTest::addRow("%s x --version", program)
            << name << QStringList{QStringLiteral("--no-such-option"), QStringLiteral("--version")} << version;
    }
}

void TestCommandLine::answers()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, outStart);
    const Run run = RunProgram(program, args);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith(outStart), run.out.constData());
    // The expected text itself tells the two kinds of row apart: only the version's ends with a
    // newline. Of the help, just the start and a mention of --version are checked.
    if (outStart.endsWith('\n'))  // --version: that line alone
        QCOMPARE(run.out, outStart);
    else
        QVERIFY(run.out.contains("--version"));
    QCOMPARE(run.err, QByteArray());
}

void TestCommandLine::unknownOption_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    for (const char* program : kPrograms)
        QTest::addRow("%s", program) << QString::fromLatin1(program) << QStringList{QStringLiteral("--no-such-option")};
    // Not an option but a plain argument, which karuteo refuses in the same way.
    QTest::newRow("karuteo, an argument") << QStringLiteral("karuteo") << QStringList{QStringLiteral("12.hy3")};
    // Without a value after it, -platform is not taken as Qt's option and is left for karuteo to
    // refuse.
    QTest::newRow("karuteo, -platform without its value")
        << QStringLiteral("karuteo") << QStringList{QStringLiteral("-platform")};
}

void TestCommandLine::unknownOption()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    const Run run = RunProgram(program, args);
    // A simulator that started in spite of the argument would not end with 2. The reason belongs
    // on stderr, with nothing on stdout.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY(!run.err.isEmpty());
    // karuteo names what it refuses (Qt's parser names an option without its dashes).
    if (program == QLatin1String("karuteo")) {
        // Each row has one argument, so the last is the one refused. "--no-such-option" is looked
        // for as "no-such-option", and "12.hy3" stays as it is.
        const QString named = QString(args.constLast()).remove(QRegularExpression(QStringLiteral("^-+")));
        QVERIFY2(run.err.startsWith("karuteo: ") && run.err.contains(named.toUtf8()), run.err.constData());
    }
}

// Qt's own options are not refused as unknown: karuteo answers with them.
void TestCommandLine::qtOptionsPassToQt_data()
{
    QTest::addColumn<QStringList>("args");
    // The --version at the end makes karuteo answer and stop, so the row needs no window.
    QTest::newRow("-platform offscreen") << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                                        QStringLiteral("--version")};
    QTest::newRow("--style=fusion -reverse")
        << QStringList{QStringLiteral("--style=fusion"), QStringLiteral("-reverse"), QStringLiteral("--version")};
}

void TestCommandLine::qtOptionsPassToQt()
{
    QFETCH(QStringList, args);
    const Run run = RunProgram(QStringLiteral("karuteo"), args);
    QCOMPARE(run.exitCode, 0);
    // The line must stand alone: Qt's options may neither be refused nor add to the output.
    QCOMPARE(run.out, QByteArray("karuteo " KARUTEO_VERSION "\n"));
}

// The guiless main makes a QCoreApplication, so the test itself runs without a display as well.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
