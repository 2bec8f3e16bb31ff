/*
 * Tests the CSV conversion first in memory and then on files in temporary folders. The expected
 * text is put together by small helpers, which build the full header and the runs of zero columns,
 * so that rows stay short and show only what matters. Tables of input cover what the reader
 * forgives and what it refuses, the latter with the exact line number and message. The file tests
 * check that a failed import leaves the folder as it was, and which odd fare files are exported
 * with a warning or refused.
 */
#include "FareFile.h"
#include "Hy3Csv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>

namespace {

// The set holds pairs of column number and value; columns not named keep the value of a new
// record. Numbers are narrowed to 16 bits without a check, so callers stay within -32768 to 32767.
FareRecord makeRecord(const QString& name, int ticket, std::initializer_list<std::pair<int, int>> set = {})
{
    FareRecord r;
    r.stopName = name;
    r.ticketNumber = qint16(ticket);
    for (const auto& [col, value] : set)
        r.columns[size_t(col)] = qint16(value);
    return r;
}

// Built apart from ToCsv, so a change to the header line there makes these tests fail.
QByteArray header()
{
    QByteArray h = "name,ticket";
    for (int c = 1; c <= 150; ++c)
        h += ",c" + QByteArray::number(c);
    return h + '\n';
}

// The rest of a canonical line after the columns given: zeros up to c150.
QByteArray zeros(int from)
{
    QByteArray out;
    // A start at 3 gives 148 zeros. Each is two bytes long, so chopped(2) on the result takes off
    // the last one and leaves room for a c150 of the test's own.
    for (int c = from; c <= 150; ++c)
        out += ",0";
    return out;
}

// A file that cannot be opened reads as empty, so a missing output shows up as a difference from
// the bytes expected.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Ends the whole test program on failure, as a test without its input would prove nothing. The
// file is closed on return, so the code under test finds all the bytes.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

}  // namespace

// A slot whose name ends in _data fills the table for the slot named before it, which Qt Test then
// runs once for each row.
class TestHy3Csv : public QObject {
    Q_OBJECT
private slots:
    void toCsvIsCanonical();
    void toCsvQuotesWhenItMust_data();
    void toCsvQuotesWhenItMust();
    void roundTrip();
    void lenientInput_data();
    void lenientInput();
    void badInput_data();
    void badInput();
    void tooManyRecords();
    void exactly301Records();
    void nameAtByteLimit();

    void importWritesFile();
    void importFailureLeavesNoFile();
    void importFailureKeepsExistingFile();
    void importUnreadableInput();
    void exportWarnsAndRefuses_data();
    void exportWarnsAndRefuses();
};

void TestHy3Csv::toCsvIsCanonical()
{
    const QByteArray csv = Hy3Csv::ToCsv({makeRecord(QStringLiteral("中央駅前"), 1, {{1, -1}, {2, 180}}),
                                          makeRecord(QString(), -32768, {{150, 32767}})});
    // The first record sets c1 and c2, so its zeros start at 3. The second has an empty name, so
    // its line begins with the comma, and its 32767 takes the place of the last zero.
    QCOMPARE(csv, header() + "中央駅前,1,-1,180" + zeros(3) + "\n" + ",-32768" + zeros(1).chopped(2) + ",32767\n");
    // An empty list still gives the header line, which FromCsv needs.
    QCOMPARE(Hy3Csv::ToCsv({}), header());
}

void TestHy3Csv::toCsvQuotesWhenItMust_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("plain") << QStringLiteral("市役所前") << QByteArray("市役所前");
    // Spaces do not call for quotes, and they must come back unchanged, as names are not trimmed.
    QTest::newRow("spaces") << QStringLiteral(" 駅 前 ") << QByteArray(" 駅 前 ");
    QTest::newRow("comma") << QStringLiteral("本町,二丁目") << QByteArray("\"本町,二丁目\"");
    // Both quotes in the name are doubled and a pair goes around the whole, so the field starts
    // with three in a row.
    QTest::newRow("quote") << QStringLiteral("\"駅\"前") << QByteArray("\"\"\"駅\"\"前\"");
    QTest::newRow("line break") << QStringLiteral("駅\n前") << QByteArray("\"駅\n前\"");
    // A lone CR ends a line for the reader, so it needs quotes just as LF does.
    QTest::newRow("carriage return") << QStringLiteral("駅\r前") << QByteArray("\"駅\r前\"");
}

void TestHy3Csv::toCsvQuotesWhenItMust()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, field);
    const QByteArray csv = Hy3Csv::ToCsv({makeRecord(name, 7)});
    QCOMPARE(csv, header() + field + ",7" + zeros(1) + "\n");
    // Reads the text back too, so the quoting is checked against the reader and not only against
    // the expected bytes.
    const Hy3Csv::Parsed back = Hy3Csv::FromCsv(csv);
    QVERIFY2(back.ok(), qPrintable(back.error));
    QCOMPARE(back.records.value(0).stopName, name);
}

void TestHy3Csv::roundTrip()
{
    // Covers both ends of the 16-bit range, half-width and full-width characters, and a name with
    // quotes, a comma and CR LF at once. The record with an empty name and only zeros must survive
    // too: its line starts with a comma, so it is not taken for a blank one.
    const QList<FareRecord> records = {
        makeRecord(QStringLiteral("中央駅バスターミナル"), 1, {{1, -1}, {30, 1250}, {31, 2}}),
        makeRecord(QStringLiteral("①ｶﾀｶﾅ～－"), 32767, {{1, -32768}, {150, 32767}}),
        makeRecord(QString(), 0),
        makeRecord(QStringLiteral("\"本町\",\r\n二丁目"), -1, {{75, 99}}),
    };
    const Hy3Csv::Parsed parsed = Hy3Csv::FromCsv(Hy3Csv::ToCsv(records));
    QVERIFY2(parsed.ok(), qPrintable(parsed.error));
    // Compares whole records, so a value that slips into a neighbouring column is caught as well.
    QCOMPARE(parsed.records, records);
}

// Every row must give exactly one record; the numbers listed are the ticket, c1, c2 and c150.
void TestHy3Csv::lenientInput_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("ticket");
    QTest::addColumn<int>("c1");
    QTest::addColumn<int>("c2");
    QTest::addColumn<int>("c150");

    QTest::newRow("missing columns are 0") << header() + "駅前,3,180\n" << QStringLiteral("駅前") << 3 << 180 << 0 << 0;
    QTest::newRow("name only") << header() + "駅前\n" << QStringLiteral("駅前") << 0 << 0 << 0 << 0;
    // The replacement changes the header in place, so it works on a copy; the row below it ends in
    // CR LF as well.
    QTest::newRow("CRLF") << QByteArray(header()).replace('\n', "\r\n") + "駅前,3,180,-1\r\n"
                          << QStringLiteral("駅前") << 3 << 180 << -1 << 0;
    QTest::newRow("lone CR") << QByteArray(header()).replace('\n', "\r") + "駅前,3,180\r" << QStringLiteral("駅前") << 3
                             << 180 << 0 << 0;
    // Ends without a line break too, so the last row is closed by the end of the text.
    QTest::newRow("BOM") << "\xEF\xBB\xBF" + header() + "駅前,3,180" << QStringLiteral("駅前") << 3 << 180 << 0 << 0;
    // c1 is 180, the zeros shortened by one fill c2 to c149, and the 5 lands in c150.
    QTest::newRow("no final line end") << header() + "駅前,3,180" + zeros(2).chopped(2) + ",5" << QStringLiteral("駅前")
                                       << 3 << 180 << 0 << 5;
    // The ticket and c1 are empty and read as 0, while the 7 keeps its place in c2.
    QTest::newRow("empty fields are 0") << header() + "駅前,,,7\n" << QStringLiteral("駅前") << 0 << 0 << 7 << 0;
    // Spaces and tabs around a number are dropped, and a leading plus sign is accepted.
    QTest::newRow("spaces around numbers") << header() + "駅前, 3 ,\t+180 , -1\n"
                                           << QStringLiteral("駅前") << 3 << 180 << -1 << 0;
    QTest::newRow("quoted numbers") << header() + "\"駅前\",\"3\",\"180\"\n"
                                    << QStringLiteral("駅前") << 3 << 180 << 0 << 0;
    // Blank lines stand before the header, between it and the row, and at the end, one of them as
    // CR LF. None may become a record.
    QTest::newRow("blank lines") << "\n" + header() + "\n\r\n駅前,3\n\n" << QStringLiteral("駅前") << 3 << 0 << 0 << 0;
    // Columns the header does not name stay 0.
    QTest::newRow("short header") << QByteArray("name,ticket,c1,c2\n駅前,3,180,200\n") << QStringLiteral("駅前") << 3
                                  << 180 << 200 << 0;
    // Header names are compared trimmed and in lower case.
    QTest::newRow("header case and spaces")
        << QByteArray("Name, Ticket ,C1\n駅前,3,180\n") << QStringLiteral("駅前") << 3 << 180 << 0 << 0;
    // Fare columns as a spreadsheet saves them.
    QTest::newRow("fares as a spreadsheet writes them") << header() + "駅前,3,\"1,200\",１７０円\n"
                                                        << QStringLiteral("駅前") << 3 << 1200 << 170 << 0;
    // The quotes make this a record with an empty name; the same line without them would be
    // skipped as blank.
    QTest::newRow("quoted empty name") << header() + "\"\"\n" << QString() << 0 << 0 << 0 << 0;
}

void TestHy3Csv::lenientInput()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, name);
    QFETCH(int, ticket);
    QFETCH(int, c1);
    QFETCH(int, c2);
    QFETCH(int, c150);
    const Hy3Csv::Parsed parsed = Hy3Csv::FromCsv(csv);
    QVERIFY2(parsed.ok(), qPrintable(parsed.error));
    QCOMPARE(parsed.records.size(), 1);
    const FareRecord& r = parsed.records[0];
    QCOMPARE(r.stopName, name);
    QCOMPARE(int(r.ticketNumber), ticket);
    QCOMPARE(int(r.column(1)), c1);
    QCOMPARE(int(r.column(2)), c2);
    QCOMPARE(int(r.column(150)), c150);
}

// Each row gives the text, the line of the problem and the whole message, so a changed wording
// fails here as well.
void TestHy3Csv::badInput_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");

    const QByteArray h = header();
    const QByteArray ok = "駅前,1,180\n";
    QTest::newRow("empty") << QByteArray() << 1
                           << QStringLiteral("line 1: the header line name,ticket,c1,…,c150 is missing");
    QTest::newRow("only blank lines") << QByteArray("\n\n") << 1
                                      << QStringLiteral("line 1: the header line name,ticket,c1,…,c150 is missing");
    QTest::newRow("no header") << QByteArray(ok) << 1
                               << QStringLiteral("line 1: the first line must be the header name,ticket,c1,…,c150");
    QTest::newRow("header out of order") << QByteArray(
        "name,ticket,c2\n") << 1 << QStringLiteral("line 1: the first line must be the header name,ticket,c1,…,c150");
    // Puts a 153rd name in place of the line break. The reader stops at the limit, so the names
    // are not compared at all.
    QTest::newRow("header too long") << QByteArray(h).replace('\n', ",c151\n") << 1
                                     << QStringLiteral(
                                            "line 1: more than 152 fields; a line holds at most 152 (name, "
                                            "ticket, c1 to c150)");
    QTest::newRow("32768") << h + ok + "市役所前,2,180,32768\n"
                           << 3 << QStringLiteral("line 3: c2 is 32768, outside -32768 to 32767");
    // The zeros fill c1 to c149, so the value out of range is the very last column.
    QTest::newRow("-32769") << h + "駅前,1" + zeros(1).chopped(2) + ",-32769\n"
                            << 2 << QStringLiteral("line 2: c150 is -32769, outside -32768 to 32767");
    QTest::newRow("ticket 40000") << h + "駅前,40000\n"
                                  << 2 << QStringLiteral("line 2: ticket is 40000, outside -32768 to 32767");
    // Too long even for a 64-bit number: the conversion fails, and the message repeats the digits
    // as written.
    QTest::newRow("endless digits") << h + "駅前,1,99999999999999999999999\n"
                                    << 2
                                    << QStringLiteral("line 2: c1 is 99999999999999999999999, outside -32768 to 32767");
    QTest::newRow("word") << h + ok + ok + "駅前,1,abc\n"
                          << 4 << QStringLiteral("line 4: c1 is not a whole number: \"abc\"");
    QTest::newRow("decimal") << h + "駅前,1,1.5\n" << 2 << QStringLiteral("line 2: c1 is not a whole number: \"1.5\"");
    QTest::newRow("sign alone") << h + "駅前,-\n" << 2 << QStringLiteral("line 2: ticket is not a whole number: \"-\"");
    // The same digit would be accepted in a fare column; the ticket number takes plain digits
    // only.
    QTest::newRow("full-width digits") << h + "駅前,１\n"
                                       << 2 << QStringLiteral("line 2: ticket is not a whole number: \"１\"");
    QTest::newRow("euro sign") << h + ok + "€駅,2\n"
                               << 3
                               << QStringLiteral(
                                      "line 3: the name \"€駅\" has a character code page 932 cannot "
                                      "hold: \"€\" (U+20AC)");
    // The character takes two UTF-16 units, but the message must show it whole with a single code
    // point.
    QTest::newRow("emoji") << h + "駅🚌,2\n"
                           << 2
                           << QStringLiteral(
                                  "line 2: the name \"駅🚌\" has a character code page 932 cannot hold: "
                                  "\"🚌\" (U+1F68C)");
    // Each A is one byte in code page 932, so this name is one byte over the limit.
    QTest::newRow("name too long") << h + ok + QByteArray(65536, 'A') + ",2\n"
                                   << 3
                                   << QStringLiteral(
                                          "line 3: the name is 65536 bytes in code page 932; at most 65535 fit");
    // A name, a ticket, 150 zeros and one more make 153 fields. Below the header the message also
    // carries the hint about commas.
    QTest::newRow("153 fields") << h + "駅前,1" + zeros(1) + ",0\n"
                                << 2
                                << QStringLiteral(
                                       "line 2: more than 152 fields; a line holds at most 152 (name, "
                                       "ticket, c1 to c150); a name that holds a comma must be quoted "
                                       "(\"A,B\")");
    // The first row fits the three names of the header and passes; the second has a fourth field
    // and is refused.
    QTest::newRow("more than the header") << QByteArray("name,ticket,c1\n駅前,1,180\n駅前,1,180,200\n") << 3
                                          << QStringLiteral(
                                                 "line 3: more than 3 fields; the header names only 3; a "
                                                 "name that holds a comma must be quoted (\"A,B\")");
    // The comma splits the name in two, which makes four fields where the header allows three.
    QTest::newRow("unquoted comma, short header")
        << QByteArray("name,ticket,c1\n本町,3丁目,1,180\n") << 2
        << QStringLiteral(
               "line 2: more than 3 fields; the header names only 3; a name that holds a comma must be "
               "quoted (\"A,B\")");
    // These bytes are not valid UTF-8. FromCsv converts no other encoding itself, so it refuses
    // them, while ImportFile passes its input through AsUtf8 first.
    QTest::newRow("not UTF-8") << h + ok + "\x89\x77\x91\x4F,2\n"
                               << 3 << QStringLiteral("line 3: the name is not valid UTF-8 (save the CSV as UTF-8)");
    QTest::newRow("stray quote") << h + "駅\"前,1\n"
                                 << 2
                                 << QStringLiteral(
                                        "line 2: a quote inside an unquoted field; quote the whole field "
                                        "and double the quotes in it");
    QTest::newRow("unclosed quote") << h + "\"駅前,1\n市役所前,2\n"
                                    << 2 << QStringLiteral("line 2: a quoted field is not closed");
    QTest::newRow("after closing quote") << h + "\"駅\"前,1\n"
                                         << 2 << QStringLiteral("line 2: text after the closing quote of a field");
    QTest::newRow("lines counted across quoted breaks")
        << h + "\"本町\n二丁目\",1\n駅前,x\n"
        << 4 << QStringLiteral("line 4: ticket is not a whole number: \"x\"");
    QTest::newRow("blank lines counted") << h + "\n\r\n" + "駅前,1,abc\r\n"
                                         << 4 << QStringLiteral("line 4: c1 is not a whole number: \"abc\"");
    // If CR and LF were counted apart, the bad row would come out on a later line than 3. Its plus
    // sign has no digits behind it.
    QTest::newRow("CRLF counted once") << QByteArray(h).replace('\n', "\r\n") + "駅前,1\r\n駅前,1,+\r\n"
                                       << 3 << QStringLiteral("line 3: c1 is not a whole number: \"+\"");
}

void TestHy3Csv::badInput()
{
    QFETCH(QByteArray, csv);
    QFETCH(int, line);
    QFETCH(QString, message);
    const Hy3Csv::Parsed parsed = Hy3Csv::FromCsv(csv);
    QVERIFY(!parsed.ok());
    QCOMPARE(parsed.errorLine, line);
    QCOMPARE(parsed.error, message);
    // Good rows read before the problem must be gone as well.
    QVERIFY(parsed.records.isEmpty());
}

void TestHy3Csv::tooManyRecords()
{
    QByteArray csv = header();
    for (int r = 1; r <= 302; ++r)
        csv += "停留所" + QByteArray::number(r) + "," + QByteArray::number(r) + "\n";
    const Hy3Csv::Parsed parsed = Hy3Csv::FromCsv(csv);
    QCOMPARE(parsed.errorLine, 303);
    QCOMPARE(parsed.error, QStringLiteral("line 303: record 302; a fare file holds at most 301 records"));
}

void TestHy3Csv::exactly301Records()
{
    QByteArray csv = header();
    // Each row is followed by a blank line, which must not count towards the limit of 301.
    for (int r = 1; r <= 301; ++r)
        csv += "停留所" + QByteArray::number(r) + "," + QByteArray::number(r) + "\n\n";
    const Hy3Csv::Parsed parsed = Hy3Csv::FromCsv(csv);
    QVERIFY2(parsed.ok(), qPrintable(parsed.error));
    QCOMPARE(parsed.records.size(), 301);
    QCOMPARE(parsed.records[300].stopName, QStringLiteral("停留所301"));
    QCOMPARE(parsed.records[300].ticketNumber, qint16(301));
}

void TestHy3Csv::nameAtByteLimit()
{
    // 32767 two-byte characters and one single-byte one: 65535 bytes exactly.
    const QString name = QString(32767, u'駅') + u'A';
    // In UTF-8 the same name takes 98302 bytes (32767 times 3, plus 1), so it passes only when its
    // length is measured in code page 932.
    const Hy3Csv::Parsed parsed = Hy3Csv::FromCsv(header() + name.toUtf8() + ",1\n");
    QVERIFY2(parsed.ok(), qPrintable(parsed.error));
    QCOMPARE(parsed.records.value(0).stopName, name);
}

void TestHy3Csv::importWritesFile()
{
    // The folder and everything in it are removed when dir goes out of scope, in this test and in
    // those below.
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("route12.csv"));
    const QString hy3 = dir.filePath(QStringLiteral("12.hy3"));
    writeFile(csv, header() + "中央駅前,1,-1\n市役所前,2,180,-1\n");
    QCOMPARE(Hy3Csv::ImportFile(csv, hy3), QString());
    // Expects the same bytes EncodeFareFile gives for the same records, so this checks the way
    // from CSV to records to file, not the layout of the file itself.
    QCOMPARE(readFile(hy3), EncodeFareFile({makeRecord(QStringLiteral("中央駅前"), 1, {{1, -1}}),
                                            makeRecord(QStringLiteral("市役所前"), 2, {{1, 180}, {2, -1}})}));

    const Hy3Csv::Export back = Hy3Csv::ExportFile(hy3);
    QCOMPARE(back.error, QString());
    QVERIFY(back.warnings.isEmpty());
    // The rows went in with columns missing and come back with all 150 written out.
    QCOMPARE(back.csv, header() + "中央駅前,1,-1" + zeros(2) + "\n市役所前,2,180,-1" + zeros(3) + "\n");
}

void TestHy3Csv::importFailureLeavesNoFile()
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("route12.csv"));
    // The first row is good, so the import fails only after part of the data has been read.
    writeFile(csv, header() + "中央駅前,1\n市役所前,2,70000\n");
    QCOMPARE(Hy3Csv::ImportFile(csv, dir.filePath(QStringLiteral("12.hy3"))),
             csv + QStringLiteral(": line 3: c1 is 70000, outside -32768 to 32767"));
    // Hidden files are listed too, so a temporary file left behind would be noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("route12.csv")});
}

void TestHy3Csv::importFailureKeepsExistingFile()
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("route12.csv"));
    const QString hy3 = dir.filePath(QStringLiteral("12.hy3"));
    writeFile(hy3, "old");
    // The character has no form in code page 932, so the import stops before the existing file is
    // touched.
    writeFile(csv, header() + "€\n");
    QVERIFY(!Hy3Csv::ImportFile(csv, hy3).isEmpty());
    QCOMPARE(readFile(hy3), QByteArray("old"));
    // The CSV and the old fare file, with no temporary file beside them.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestHy3Csv::importUnreadableInput()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none.csv"));
    const QString hy3 = dir.filePath(QStringLiteral("12.hy3"));
    QCOMPARE(Hy3Csv::ImportFile(missing, hy3), missing + QStringLiteral(": cannot read: No such file or directory"));
    // A folder exists but holds no text to read, so it gets a message of its own, without the
    // colon after the path.
    QCOMPARE(Hy3Csv::ImportFile(dir.path(), hy3), dir.path() + QStringLiteral(" is a folder, not a file"));
    QVERIFY(!QFile::exists(hy3));

    const QString csv = dir.filePath(QStringLiteral("route12.csv"));
    // A header alone is valid CSV with no records, so the missing output folder is the only thing
    // left to fail.
    writeFile(csv, header());
    const QString error = Hy3Csv::ImportFile(csv, dir.filePath(QStringLiteral("nofolder/12.hy3")));
    QVERIFY2(error.startsWith(dir.filePath(QStringLiteral("nofolder/12.hy3: cannot write: "))), qPrintable(error));
}

// F stands for the path, which is known only once the test has made its folder. The number is that
// of the line ends in the CSV: the header and one for each record, or 0 when the export is
// refused.
void TestHy3Csv::exportWarnsAndRefuses_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<int>("lines");

    const QByteArray one = EncodeFareFile({makeRecord(QStringLiteral("駅前"), 1)});
    QTest::newRow("whole") << one << QString() << QStringList() << 2;
    // One byte less leaves the only record incomplete; it is still exported, with a warning.
    QTest::newRow("cut short") << one.chopped(1) << QString()
                               << QStringList{QStringLiteral("F: ends before its 1 records are complete; what is "
                                                             "missing reads as empty names and zeros")}
                               << 2;
    QTest::newRow("no records") << QByteArray::fromHex("0000") << QString()
                                << QStringList{QStringLiteral(
                                       "F: declares no records; the board takes it for an unregistered route")}
                                << 1;
    // The first eight bytes of the good file are the count, the length of the name and its two
    // characters of two bytes each. They give way to a count of 1, a length of 1 and the single
    // byte FF, and the rest of the record stays.
    QTest::newRow("bad bytes") << QByteArray::fromHex(
                                      "0100"
                                      "0100"
                                      "FF")
                                      + one.mid(8)
                               << QString()
                               << QStringList{QStringLiteral(
                                      "F: record 1: the name has bytes code page 932 cannot decode, written as U+FFFD")}
                               << 2;
    // Read as a signed number, these two bytes are -1.
    QTest::newRow("FF FF") << QByteArray::fromHex("FFFF")
                           << QStringLiteral("F: declares -1 records; a fare file holds 0 to 301") << QStringList()
                           << 0;
    // The low byte comes first, so this is 0x012E, or 302, one more than a fare file may hold.
    QTest::newRow("302") << QByteArray::fromHex("2E01")
                         << QStringLiteral("F: declares 302 records; a fare file holds 0 to 301") << QStringList() << 0;
}

void TestHy3Csv::exportWarnsAndRefuses()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(QStringList, warnings);
    QFETCH(int, lines);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("12.hy3"));
    writeFile(path, bytes);
    const Hy3Csv::Export result = Hy3Csv::ExportFile(path);
    // Puts the real path in place of F and keeps the colon, so the whole message is compared.
    QCOMPARE(result.error, QString(error).replace(QStringLiteral("F:"), path + u':'));
    QStringList expected;
    for (const QString& w : warnings)
        expected << QString(w).replace(QStringLiteral("F:"), path + u':');
    QCOMPARE(result.warnings, expected);
    // No name in these files holds a line break, so counting LF counts the lines.
    QCOMPARE(int(result.csv.count('\n')), lines);
}

// Runs the tests without creating an application object, so the code tested here must not depend
// on one.
QTEST_APPLESS_MAIN(TestHy3Csv)
#include "tst_hy3csv.moc"
