// Runs the built karuteo-hy3 program: exit codes, what it prints where, and
// that a failed conversion leaves no file behind.

#include "FareFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Starts with exit code -1, which no test expects, so a run that never ended normally can't pass
// for a real result.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the tool to its end before it returns, so a test may look at files on disk straight after
// the call. HY3_TOOL is set by the build; tests that depend on page settings pass a copy made by
// ToolIn instead.
Run runTool(const QStringList& args, const QString& tool = QStringLiteral(HY3_TOOL))
{
    QProcess p;
    p.start(tool, args);
    Run r;
    // A tool that can't start, crashes or is still running after 30 seconds leaves `r` at its
    // defaults, and the caller's check of the exit code then fails on -1. Output is read only
    // after the process has ended, so it is complete.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// A copy of the tool in `folder`, where a karuteo beside it would keep its
// settings, with the simulator's karuteo-pages.ini when `pages` is not null.
QString ToolIn(const QString& folder, const QByteArray& pages)
{
    // QFile::copy doesn't overwrite, so this can be called only once for a given folder; a second
    // call ends the test program.
    const QString tool = QDir(folder).filePath(QStringLiteral("karuteo-hy3"));
    if (!QFile::copy(QStringLiteral(HY3_TOOL), tool))
        qFatal("cannot copy the tool");
    // Null and empty differ here: QByteArray() leaves the file out, while an empty but non-null
    // array would create an empty one.
    if (!pages.isNull()) {
        QFile f(QDir(folder).filePath(QStringLiteral("karuteo-pages.ini")));
        if (!f.open(QIODevice::WriteOnly) || f.write(pages) != pages.size())
            qFatal("cannot write the page settings");
    }
    return tool;
}

// The first line that from-csv asks for and to-csv prints: name, ticket and c1 to c150, 152 fields
// in all, ended by a bare line feed.
QByteArray header()
{
    QByteArray h = "name,ticket";
    for (int c = 1; c <= 150; ++c)
        h += ",c" + QByteArray::number(c);
    return h + '\n';
}

// The file is closed when `f` goes out of scope, so its bytes are on disk before the test starts
// the tool.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

// A file that can't be opened reads as empty, so a comparison with expected content fails without
// a separate check that the file exists.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// The tests share no members: each one that needs files makes its own QTemporaryDir, so they can
// run alone or in any order. Qt Test calls a slot ending in _data first and then runs the slot of
// the same name once for each row.
class TestHy3Tool : public QObject {
    Q_OBJECT
private slots:
    void help();
    void wrongCommandLine_data();
    void wrongCommandLine();
    void fromCsvThenToCsv();
    void badCsvLeavesNoFile();
    void unreadableInputs_data();
    void unreadableInputs();
    void toCsvWarnsOnShortFile();
    void fromCsvWarnsAndHints_data();
    void fromCsvWarnsAndHints();
    void fromTable();
    void fromTableRefuses();
    void fromTableWarnsAndNotes();
    void check();
    void ticketNumbersAsTheSimulatorShowsThem_data();
    void ticketNumbersAsTheSimulatorShowsThem();
    void notFiles_data();
    void notFiles();
};

// Help that was asked for is a success and goes to standard output; the same usage text after a
// wrong command line goes to standard error with exit code 2.
void TestHy3Tool::help()
{
    const Run r = runTool({QStringLiteral("--help")});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.startsWith("usage: karuteo-hy3 to-csv FILE.hy3\n"));
    QVERIFY(r.out.contains("karuteo-hy3 from-csv IN.csv OUT.hy3"));
    QVERIFY(r.err.isEmpty());
}

// Nothing here creates the files that the rows name. The rows cover a command that is absent or
// unknown, too few or too many files, and an unknown option.
void TestHy3Tool::wrongCommandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("nothing") << QStringList();
    QTest::newRow("unknown command") << QStringList{QStringLiteral("to-xml"), QStringLiteral("a.hy3")};
    QTest::newRow("to-csv without a file") << QStringList{QStringLiteral("to-csv")};
    QTest::newRow("to-csv with two files")
        << QStringList{QStringLiteral("to-csv"), QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("from-csv without output") << QStringList{QStringLiteral("from-csv"), QStringLiteral("a.csv")};
    QTest::newRow("from-table with an unknown option") << QStringList{
        QStringLiteral("from-table"), QStringLiteral("a.csv"), QStringLiteral("a.hy3"), QStringLiteral("--all")};
    QTest::newRow("check without a folder") << QStringList{QStringLiteral("check")};
}

void TestHy3Tool::wrongCommandLine()
{
    QFETCH(QStringList, args);
    const Run r = runTool(args);
    // Exit code 2 is kept for misuse; the tests below expect 1 where the command line is right but
    // the input is refused or a problem is found.
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.err.startsWith("usage: karuteo-hy3"));
    QVERIFY(r.out.isEmpty());
}

// The fare file in the middle is compared byte for byte with records built by hand, so a mistake
// that from-csv makes and to-csv undoes still shows up.
void TestHy3Tool::fromCsvThenToCsv()
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("route12.csv"));
    const QString hy3 = dir.filePath(QStringLiteral("12.hy3"));
    // CRLF, a BOM and short lines in; canonical text out.
    writeFile(csv, "\xEF\xBB\xBF" + QByteArray(header()).replace('\n', "\r\n")
                       + "中央駅前,1,-1\r\n\"本町,二丁目\",2,180,-1\r\n");

    const Run in = runTool({QStringLiteral("from-csv"), csv, hy3});
    QCOMPARE(in.exitCode, 0);
    QVERIFY(in.out.isEmpty());
    QVERIFY(in.err.isEmpty());
    FareRecord a;
    a.stopName = QStringLiteral("中央駅前");
    a.ticketNumber = 1;
    // Columns are indexed as the CSV names them, so columns[1] is c1.
    a.columns[1] = -1;
    FareRecord b;
    b.stopName = QStringLiteral("本町,二丁目");
    b.ticketNumber = 2;
    b.columns[1] = 180;
    b.columns[2] = -1;
    QCOMPARE(readFile(hy3), EncodeFareFile({a, b}));

    const Run out = runTool({QStringLiteral("to-csv"), hy3});
    QCOMPARE(out.exitCode, 0);
    QVERIFY(out.err.isEmpty());
    // zeros2 fills c2 to c150 with 149 times ",0". Dropping its first two characters leaves 148
    // for c3 to c150. Both expected lines therefore end at c150: one given column and 149 zeros,
    // or two given and 148.
    QByteArray zeros2, zeros3;
    for (int c = 2; c <= 150; ++c)
        zeros2 += ",0";
    zeros3 = zeros2.mid(2);
    QCOMPARE(out.out, header() + "中央駅前,1,-1" + zeros2 + "\n\"本町,二丁目\",2,180,-1" + zeros3 + "\n");
}

void TestHy3Tool::badCsvLeavesNoFile()
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("route3.csv"));
    const QString hy3 = dir.filePath(QStringLiteral("3.hy3"));
    writeFile(csv, header() + "中央駅前,1\n市役所前,2\n中央病院,3,180,abc\n");
    const Run r = runTool({QStringLiteral("from-csv"), csv, hy3});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, "karuteo-hy3: " + csv.toUtf8() + ": line 4: c2 is not a whole number: \"abc\"\n");
    QVERIFY(r.out.isEmpty());
    // Listing the whole folder, hidden files included, catches a leftover temporary file as well
    // as a partial 3.hy3.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("route3.csv")});
}

// Each message is the start of what follows the folder's path on standard error. File names are
// given relative to the test's folder, which doesn't exist yet when the rows are built.
void TestHy3Tool::unreadableInputs_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("to-csv of a missing file") << QStringList{QStringLiteral("to-csv"), QStringLiteral("none.hy3")}
                                              << QByteArray("none.hy3: ファイルが見つかりません。");
    // The record count is read as signed, so the two bytes FF FF give -1, outside the 0 to 301
    // allowed.
    QTest::newRow("to-csv of a count FF FF") << QStringList{QStringLiteral("to-csv"), QStringLiteral("ffff.hy3")}
                                             << QByteArray("ffff.hy3: declares -1 records; a fare file holds 0 to 301");
    QTest::newRow("from-csv of a missing file")
        << QStringList{QStringLiteral("from-csv"), QStringLiteral("none.csv"), QStringLiteral("out.hy3")}
        << QByteArray("none.csv: cannot read: No such file or directory");
    // The expected text stops after "cannot write: ", so the reason that follows is left open.
    QTest::newRow("from-csv into a missing folder")
        << QStringList{QStringLiteral("from-csv"), QStringLiteral("ok.csv"), QStringLiteral("no/out.hy3")}
        << QByteArray("no/out.hy3: cannot write: ");
}

void TestHy3Tool::unreadableInputs()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("ffff.hy3")), QByteArray::fromHex("FFFF"));
    writeFile(dir.filePath(QStringLiteral("ok.csv")), header());
    // Starts at 1 to leave the command in args[0] alone. The folder "no" is never created, which
    // is what makes the last row fail.
    for (int i = 1; i < args.size(); ++i)
        args[i] = dir.filePath(args[i]);
    const Run r = runTool(args);
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.startsWith("karuteo-hy3: " + dir.path().toUtf8() + "/" + message), r.err.constData());
    // One line feed means one message: the failure isn't reported a second time further up.
    QCOMPARE(r.err.count('\n'), 1);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.hy3"))));
}

// A fare file that is cut short is still converted: the exit code is 0 and the loss is only a
// warning.
void TestHy3Tool::toCsvWarnsOnShortFile()
{
    QTemporaryDir dir;
    const QString hy3 = dir.filePath(QStringLiteral("5.hy3"));
    FareRecord a;
    a.stopName = QStringLiteral("駅前");
    a.ticketNumber = 1;
    // The count at the front still says two records, but the last 300 bytes are gone, so the data
    // ends inside what was promised.
    writeFile(hy3, EncodeFareFile({a, a}).chopped(300));
    const Run r = runTool({QStringLiteral("to-csv"), hy3});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, "karuteo-hy3: warning: " + hy3.toUtf8()
                        + ": ends before its 2 records are complete; what is missing reads as empty names and zeros\n");
    // The header and two records: the incomplete record is printed too, not dropped.
    QCOMPARE(r.out.count('\n'), 3);
    QVERIFY(r.out.contains("\n駅前,1,0,"));
}

void TestHy3Tool::fromCsvWarnsAndHints_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");  // %1 the CSV, %2 the fare file
    QTest::newRow("one record")
        << header() + "駅前,1\n"
        << 0
        << "karuteo-hy3: warning: %2: holds 1 record; the reset refuses a route of fewer than 2 "
           "stops\n";
    QTest::newRow("a ticket number not shown") << header() + "駅前,1\n本町,150\n終点,0\n"
                                               << 0
                                               << "karuteo-hy3: warning: %2: record 2: ticket number 150 is above "
                                                  "149 and is not shown on the board\n";
    // The unquoted comma splits the name, so "3丁目" lands in the ticket field. That is why the
    // error speaks of the ticket while the hint speaks of the name.
    QTest::newRow("an unquoted comma") << header() + "駅前,1\n本町,3丁目,2\n"
                                       << 1
                                       << "karuteo-hy3: %1: line 3: ticket is not a whole number: \"3丁目\"; a name "
                                          "that holds a comma must be quoted (\"A,B\")\n";
    QTest::newRow("tab-separated") << QByteArray("name\tticket\tc1\n駅前\t1\t0\n") << 1
                                   << "karuteo-hy3: %1: line 1: the first line must be the header "
                                      "name,ticket,c1,…,c150; the file is tab-separated: save it as CSV "
                                      "(comma-separated)\n";
}

void TestHy3Tool::fromCsvWarnsAndHints()
{
    QFETCH(QByteArray, csv);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("r.csv"));
    const QString out = dir.filePath(QStringLiteral("9.hy3"));
    writeFile(in, csv);
    // The simulator beside it turns its pages, as it does by default.
    const Run r = runTool({QStringLiteral("from-csv"), in, out}, ToolIn(dir.path(), QByteArray()));
    QCOMPARE(r.exitCode, exitCode);
    QCOMPARE(QString::fromUtf8(r.err), QString(err).replace(QLatin1String("%1"), in).replace(QLatin1String("%2"), out));
    // A warning must not stop the fare file from being written, and an error must leave none.
    QCOMPARE(QFile::exists(out), exitCode == 0);
}

// Covers how from-table shares out ticket numbers. Boarding stops with the same fares to every
// later stop after them get one number, unless --every-stop gives each its own.
void TestHy3Tool::fromTable()
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("table.csv"));
    const QString out = dir.filePath(QStringLiteral("12.hy3"));
    // There is no header, and each line holds one fare from each earlier stop, in order. 団地 costs
    // 200 from 中央駅前, 200 from 本町 and 150 from 若葉台.
    writeFile(in, "中央駅前\n本町,150\n若葉台,150,150\n団地,200,200,150\n");
    const Run r = runTool({QStringLiteral("from-table"), in, out});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, "wrote " + out.toUtf8() + "\nstops: 4\nticket numbers: 2\nfares: 150 to 200 yen\n"
                                             "stop pairs without a fare: 0\nnames changed: 0\n");
    const FareFileContents written = DecodeFareFile(readFile(out));
    QCOMPARE(written.recordCount, 4);
    QList<int> tickets;
    for (const FareRecord& rec : written.records)
        tickets << rec.ticketNumber;
    // 中央駅前 and 本町 both charge 150 to 若葉台 and 200 to 団地, so they share ticket 1. 若葉台 gets 2, and
    // the last stop, where no fare begins, gets 0.
    QCOMPARE(tickets, (QList<int>{1, 1, 2, 0}));
    // Fares are stored by ticket number, not by stop: column 1 is the 200 for ticket 1 and column
    // 2 the 150 for ticket 2. Stored by stop, column 2 would be 本町's 200.
    QCOMPARE(written.records[3].column(1), 200);
    QCOMPARE(written.records[3].column(2), 150);
    QCOMPARE(written.records[3].column(150), 3);

    // This writes to the same path as the first run, so it also needs from-table to replace an
    // existing fare file.
    QCOMPARE(runTool({QStringLiteral("from-table"), in, out, QStringLiteral("--every-stop")}).exitCode, 0);
    tickets.clear();
    for (const FareRecord& rec : DecodeFareFile(readFile(out)).records)
        tickets << rec.ticketNumber;
    QCOMPARE(tickets, (QList<int>{1, 2, 3, 0}));
}

void TestHy3Tool::fromTableRefuses()
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("table.csv"));
    writeFile(in, "中央駅前\n本町,150\n若葉台,150\n");
    const Run r = runTool({QStringLiteral("from-table"), in, dir.filePath(QStringLiteral("12.hy3"))});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, "karuteo-hy3: " + in.toUtf8() + ": line 3: stop 3 \"若葉台\" has 1 fare; its line holds 2, one "
                                                    "from each stop before it\n");
    QVERIFY(r.out.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("table.csv")});
}

// Ticket numbers past 30 are shown in pages while the simulator beside the
// tool turns them: from-csv and check then say nothing of numbers up to
// 149, and check says in how many pages the board shows a route.
void TestHy3Tool::ticketNumbersAsTheSimulatorShowsThem_data()
{
    QTest::addColumn<QByteArray>("pages");  // null: no file, the defaults
    QTest::addColumn<int>("highest");
    QTest::addColumn<QString>("fromCsv");  // %1 the fare file
    QTest::addColumn<int>("checkExit");
    QTest::addColumn<QString>("check");  // %1 the folder
    // A page holds 30 numbers, so 36 takes two pages, and without a settings file a page lasts 3
    // seconds.
    QTest::newRow("36 in pages")
        << QByteArray() << 36 << "" << 0
        << "%1/7.hy3: ticket numbers up to 36, shown in 2 pages of 30, a page every 3 seconds\n";
    QTest::newRow("every 10 seconds") << QByteArray("[pages]\nturn=1\nseconds=10\n") << 36 << "" << 0
                                      << "%1/7.hy3: ticket numbers up to 36, shown in 2 pages of 30, a page every 10 "
                                         "seconds\n";
    // The highest number that can be shown: four full pages make 120, and the fifth holds the
    // other 29.
    QTest::newRow("149 in pages") << QByteArray() << 149 << "" << 0
                                  << "%1/7.hy3: ticket numbers up to 149, shown in 5 pages of 30, a page every 3 "
                                     "seconds\n";
    // All numbers fit on one page, so check has nothing to say.
    QTest::newRow("30 fits page 1") << QByteArray() << 30 << "" << 0 << "";
    // With turning switched off, the limit drops from 149 to 30. The same number that was merely
    // noted above now brings a warning from from-csv and exit code 1 from check.
    QTest::newRow("36 without pages")
        << QByteArray("[pages]\nturn=0\nseconds=3\n") << 36
        << "karuteo-hy3: warning: %1: record 3: ticket number 36 is above 30 and is not shown on the board\n"
        << 1 << "%1/7.hy3: record 3: ticket number 36 is above 30 and is not shown on the board\n";
    // Turning pages doesn't help past 149, so 150 is reported even with the default settings.
    QTest::newRow("150 past the pages")
        << QByteArray() << 150
        << "karuteo-hy3: warning: %1: record 3: ticket number 150 is above 149 and is not shown on the board\n"
        << 1 << "%1/7.hy3: record 3: ticket number 150 is above 149 and is not shown on the board\n";
}

// Runs from-csv and then check with the same copied tool, so both must follow the same page
// settings. from-csv only warns and still ends with 0, while check reports on standard output and
// ends with 1 if a number can't be shown.
void TestHy3Tool::ticketNumbersAsTheSimulatorShowsThem()
{
    QFETCH(QByteArray, pages);
    QFETCH(int, highest);
    QFETCH(QString, fromCsv);
    QFETCH(int, checkExit);
    QFETCH(QString, check);
    QTemporaryDir dir;
    const QString tool = ToolIn(dir.path(), pages);
    // The fare file goes in a folder of its own, away from the settings, so the tool has to find
    // them beside itself and check sees only 7.hy3.
    const QString routes = dir.filePath(QStringLiteral("routes"));
    QVERIFY(QDir().mkpath(routes));
    const QString in = dir.filePath(QStringLiteral("r.csv"));
    const QString out = routes + QStringLiteral("/7.hy3");
    // The number under test is in the third record, which is why the expected messages say "record
    // 3".
    writeFile(in, header() + "駅前,1\n本町,2\n市役所," + QByteArray::number(highest) + "\n終点,0\n");

    Run r = runTool({QStringLiteral("from-csv"), in, out}, tool);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(QString::fromUtf8(r.err), QString(fromCsv).replace(QLatin1String("%1"), out));

    r = runTool({QStringLiteral("check"), routes}, tool);
    QCOMPARE(r.exitCode, checkExit);
    QCOMPARE(QString::fromUtf8(r.out), QString(check).replace(QLatin1String("%1"), routes));
    QVERIFY(r.err.isEmpty());
}

// What check finds in the files is its result and goes to standard output; a folder it can't look
// into is an error on standard error. Both end with 1, and a folder with nothing to report gives 0
// and no output.
void TestHy3Tool::check()
{
    QTemporaryDir dir;
    FareRecord a;
    a.stopName = QStringLiteral("駅前");
    writeFile(dir.filePath(QStringLiteral("3.hy3")), EncodeFareFile({a, a}));
    Run r = runTool({QStringLiteral("check"), dir.path()});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.isEmpty());
    QVERIFY(r.err.isEmpty());

    // Without quotes the text "a,b" becomes two fields, which makes four with the two flags.
    writeFile(dir.filePath(QStringLiteral("3tp.csv")), "a,b,1,1\n");
    r = runTool({QStringLiteral("check"), dir.path()});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, dir.path().toUtf8() + "/3tp.csv: line 1: 4 fields; a line holds three (text, StepFlag, "
                                          "SoundFlag); quote a text that holds an ASCII comma\n");

    r = runTool({QStringLiteral("check"), dir.filePath(QStringLiteral("none"))});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, "karuteo-hy3: " + dir.filePath(QStringLiteral("none")).toUtf8() + ": no such folder\n");
}

void TestHy3Tool::notFiles_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("kind");   // "fifo", or the target of a link
    QTest::addColumn<QString>("error");  // after the file's path
    // Three commands by three kinds give nine rows, so each command that reads files has to turn
    // away each kind.
    for (const char* command : {"from-table", "from-csv", "check"}) {
        QTest::addRow("%s: a named pipe", command) << command << "fifo"
                                                   << " is a named pipe, not a file";
        // The device is reached through a link, so the tool must judge what the link leads to.
        // /dev/zero never ends, and reading it to the end would never finish.
        QTest::addRow("%s: /dev/zero", command) << command << "/dev/zero"
                                                << " is a device, not a file";
        QTest::addRow("%s: a broken link", command) << command << "gone"
                                                    << " is a link to nothing";
    }
}

// A pipe is never opened for reading, so the program cannot wait for a
// writer; the time-out only guards the test.
void TestHy3Tool::notFiles()
{
    QFETCH(QString, command);
    QFETCH(QString, kind);
    QFETCH(QString, error);
    QTemporaryDir dir;
    // check is given a folder and picks out files by name, so the pipe or link must be called
    // 3.hy3 to be looked at. The other commands are given the path itself.
    const QString path =
        dir.filePath(command == QLatin1String("check") ? QStringLiteral("3.hy3") : QStringLiteral("in.csv"));
    // QFile::link doesn't need its target to exist, so linking to "gone", which is never created,
    // makes the broken link.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(kind == QLatin1String("gone") ? dir.filePath(kind) : kind, path));
    const QString out = dir.filePath(QStringLiteral("12.hy3"));
    const Run r =
        runTool(command == QLatin1String("check") ? QStringList{command, dir.path()} : QStringList{command, path, out});
    QCOMPARE(r.exitCode, 1);
    if (command == QLatin1String("check")) {
        // Comparing the whole output also shows that the entry is reported once and with nothing
        // else.
        QCOMPARE(QString::fromUtf8(r.out), path + error + u'\n');
        QVERIFY(r.err.isEmpty());
    } else {
        QCOMPARE(QString::fromUtf8(r.err), QStringLiteral("karuteo-hy3: ") + path + error + u'\n');
        QVERIFY(r.out.isEmpty());
    }
    QVERIFY(!QFile::exists(out));
}

void TestHy3Tool::fromTableWarnsAndNotes()
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("table.csv"));
    const QString out = dir.filePath(QStringLiteral("12.hy3"));
    // Saved by a spreadsheet: yen, a thousands comma; 本町 has no fare onwards.
    writeFile(in, "中央駅前,,\n本町,150円,\n若葉台,\"1,200\", \n");
    // An announcement file of an earlier route of 12, of 3 lines.
    writeFile(dir.filePath(QStringLiteral("12tp.csv")), "\"a\",1,2\r\n\"b\",1,1\r\n\"c\",1,3\r\n");
    const Run r = runTool({QStringLiteral("from-table"), in, out});
    QCOMPARE(r.exitCode, 0);
    // Gaps in the fares are warnings on standard error; the summary and the note about the
    // announcement file go to standard output.
    QCOMPARE(QString::fromUtf8(r.err),
             QStringLiteral("karuteo-hy3: warning: no fare from these boarding stops to any later stop: 本町 (1 stop)\n"
                            "karuteo-hy3: warning: 1 stop pair without a fare: 本町 → 若葉台\n"));
    QCOMPARE(QString::fromUtf8(r.out),
             QStringLiteral("wrote %1\nstops: 3\nticket numbers: 2\nfares: 150 to 1200 yen\n"
                            "stop pairs without a fare: 1\nnames changed: 0\n"
                            "note: %2 beside it has 3 announcement lines; this route needs 2: make it anew\n")
                 .arg(out, dir.filePath(QStringLiteral("12tp.csv"))));
    // 若葉台's fare from 中央駅前, which holds ticket 1: the thousands comma inside the quotes neither
    // split the field nor cut the number short.
    QCOMPARE(DecodeFareFile(readFile(out)).records[2].column(1), 1200);
}

// No application object is made and no event loop runs; runTool manages without one because it
// blocks in waitForFinished instead of waiting for signals.
QTEST_APPLESS_MAIN(TestHy3Tool)
#include "tst_hy3tool.moc"
