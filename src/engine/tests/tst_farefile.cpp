/*
 * Checks how fare files are read, decoded, encoded and loaded into a fare table, using fixtures
 * built byte by byte. A file is a two-byte count followed by records, each made of a byte length,
 * a name, a ticket number and 150 columns, with the low byte of every number first. A test puts
 * such bytes together with the small builders, passes them through a temporary file, a buffer or
 * the decoder, and compares the result with literals or with records built directly in memory. The
 * encoder is also checked against the builders, so a mistake shared by encoder and reader would
 * not go unnoticed. The fixture folder is shared state that is replaced before each test, so files
 * have to be written inside the test that reads them.
 */
#include "EngineError.h"
#include "FareData.h"
#include "FareFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>
#include <memory>

namespace {

// Little builders for fixtures, following the file layout byte by byte.
QByteArray int16(int v)
{
    // The cast wraps negative values into two's complement, and values up to 65535 fit too, which
    // the unsigned name length needs. For example -2 becomes 0xFFFE and is written as FE FF, and
    // 301 becomes 2D 01.
    const auto u = static_cast<quint16>(v);
    return QByteArray(1, char(u & 0xFF)) + char(u >> 8);
}

// 150 columns, all 0 except the ones given as {column, value}.
QByteArray columns(std::initializer_list<std::pair<int, int>> set = {})
{
    // The result is always 300 bytes, since a column that was not asked for still takes its two
    // zero bytes. Column numbers start at 1, so a pair with column 0 or 151 would be dropped
    // silently.
    QByteArray out;
    for (int c = 1; c <= 150; ++c) {
        int v = 0;
        for (const auto& [col, value] : set)
            if (col == c)
                v = value;
        out += int16(v);
    }
    return out;
}

// The length written is the number of encoded bytes, not of characters: the four characters of
// kTokyoEkimae give 8. The name must already be in code page 932, as nothing is converted here. A
// record takes 2 + name + 2 + 300 bytes.
QByteArray record(const QByteArray& name, int ticket, std::initializer_list<std::pair<int, int>> set = {})
{
    return int16(int(name.size())) + name + int16(ticket) + columns(set);
}

// 東京駅前 in code page 932.
const QByteArray kTokyoEkimae = QByteArray::fromHex("938C8B9E8977914F");

// The in-memory counterpart of record(): it takes the same ticket and column arguments, but the
// name as decoded text. Comparing the two forms tests the conversion without using the encoder or
// the reader to produce the expected value.
FareRecord makeRecord(const QString& name, int ticket, std::initializer_list<std::pair<int, int>> set = {})
{
    FareRecord r;
    r.stopName = name;
    r.ticketNumber = qint16(ticket);
    // The file's column number is used directly as the index, so columns[1] is what column(1)
    // returns. Columns not listed keep the value a fresh FareRecord gives them.
    for (const auto& [col, value] : set)
        r.columns[size_t(col)] = qint16(value);
    return r;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table for the
// slot of the same name without the ending, which then runs once per row. The helper write() is
// kept out of the slots section so that it is not run as a test.
class TestFareFile : public QObject {
    Q_OBJECT
private slots:
    void init();

    void readsExampleBytes();
    void emptyName();
    void countAsWritten_data();
    void countAsWritten();
    void columnsAreSigned_data();
    void columnsAreSigned();
    void truncatedFile_data();
    void truncatedFile();
    void truncatedNameKeepsRemainingBytes();
    void longestNameIsRead();
    void undecodableBytesBecomeReplacement_data();
    void undecodableBytesBecomeReplacement();
    void bytesAfterLastRecordIgnored();
    void readsNoMoreThanTableRows();
    void recordsReadIndependentlyOfCount();
    void missingFileIsNotFound();
    void folderIsNotReadable();
    void caseInsensitiveName();

    void loadFillsEveryRow();
    void secondLoadLeavesLaterRowsEmpty();
    void loadShorterListLeavesRowsEmpty();
    void loadRefusesImpossibleCount_data();
    void loadRefusesImpossibleCount();

    void encodeGivesLayoutBytes();
    void encodeRoundTrip();
    void encodeReportsUnencodableName();
    void encodeCutsOverlongNameAtCharacter();

    void decodeReadsAsTheFileDoes_data();
    void decodeReadsAsTheFileDoes();
    void deviceIsReadFromItsStartAndLeftOpen();

private:
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("12.hy3"));

    // Empty until init() has run, so write() and the tests depend on Qt Test calling init() first.
    // Replacing the pointer deletes the earlier folder along with its fixtures.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestFareFile::init()
{
    // A fresh folder per test, so no fixture sees another's files.
    dir_ = std::make_unique<QTemporaryDir>();
    // A failure here makes Qt Test skip the test itself, so no test goes on to write into a folder
    // that could not be created.
    QVERIFY(dir_->isValid());
}

// Returns the full path, so the call can be passed straight to a reader. Writing the same name
// again within one test replaces the earlier fixture.
QString TestFareFile::write(const QByteArray& bytes, const QString& name)
{
    const QString path = dir_->filePath(name);
    QFile f(path);
    // QVERIFY cannot be used here, because it leaves the function with a plain return and this one
    // has to return a QString. qFatal ends the whole run instead.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write fixture %s", qPrintable(path));
    // The bytes may still sit in QFile's buffer after this call. They are flushed when f is
    // destroyed on return, before the caller can open the path.
    f.write(bytes);
    return path;
}

void TestFareFile::readsExampleBytes()
{
    // The first record exactly as the layout describes it: count, L, name,
    // ticket 1, 150 in column 1, then 149 more columns.
    const QByteArray bytes = QByteArray::fromHex(
                                 "0200"
                                 "0800")
                             + kTokyoEkimae
                             + QByteArray::fromHex(
                                 "0100"
                                 "9600")
                             + columns().mid(2) + record("\x8E\x73\x96\xF0\x8F\x8A\x91\x4F", 2, {{1, 180}, {2, 150}});
    FareFile file(write(bytes));
    QCOMPARE(file.ReadCount(), qint16(2));
    const QList<FareRecord> records = file.ReadRecords(2);
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0].stopName, QStringLiteral("東京駅前"));
    // Eight bytes have to become four characters; a reader that took each byte as one character
    // would give 8.
    QCOMPARE(records[0].stopName.size(), 4);
    QCOMPARE(records[0].ticketNumber, qint16(1));
    QCOMPARE(records[0].column(1), qint16(150));
    QCOMPARE(records[0].column(2), qint16(0));
    QCOMPARE(records[1].stopName, QStringLiteral("市役所前"));
    QCOMPARE(records[1].ticketNumber, qint16(2));
    QCOMPARE(records[1].column(1), qint16(180));
    QCOMPARE(records[1].column(2), qint16(150));
    QVERIFY(!file.endedEarly());
}

void TestFareFile::emptyName()
{
    // With L = 0 the ticket number follows the two length bytes directly.
    FareFile file(write(int16(1)
                        + QByteArray::fromHex("0000"
                                              "0700")
                        + columns({{150, 9}})));
    // The last column is set to 9 so that a reader which misjudged the empty name by even one byte
    // would show a wrong value at the far end of the record.
    QCOMPARE(file.ReadCount(), qint16(1));
    const QList<FareRecord> records = file.ReadRecords(1);
    QCOMPARE(records.size(), 1);
    QVERIFY(records[0].stopName.isEmpty());
    QCOMPARE(records[0].ticketNumber, qint16(7));
    QCOMPARE(records[0].column(150), qint16(9));
    QVERIFY(!file.endedEarly());
}

void TestFareFile::countAsWritten_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::newRow("FF FF") << QByteArray::fromHex("FFFF") << -1;
    QTest::newRow("0") << QByteArray::fromHex("0000") << 0;
    // 301 is 0x012D, stored as 2D 01. It is the number of rows in the table, and 302 is the first
    // count beyond it; ReadCount() returns both unchanged.
    QTest::newRow("301") << QByteArray::fromHex("2D01") << 301;
    QTest::newRow("302") << QByteArray::fromHex("2E01") << 302;
    QTest::newRow("largest") << QByteArray::fromHex("FF7F") << 32767;
    QTest::newRow("80 00 is -32768") << QByteArray::fromHex("0080") << -32768;
    QTest::newRow("empty file") << QByteArray() << 0;
    // A file cut inside the count reads the missing byte as 0, as a cut
    // record does.
    QTest::newRow("one byte") << QByteArray::fromHex("05") << 5;
    // The missing high byte counts as 0, so a single FF is 0x00FF = 255 and not -1.
    QTest::newRow("one byte FF") << QByteArray::fromHex("FF") << 255;
}

void TestFareFile::countAsWritten()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    FareFile file(write(bytes));
    // ReadCount() reports the number as stored, even when it is negative or too large for the
    // table. Limiting it is left to ReadRecords(), which is checked below.
    QCOMPARE(int(file.ReadCount()), count);
    // Nothing follows the count, so no records can come of it.
    const QList<FareRecord> records = file.ReadRecords(file.ReadCount());
    for (const FareRecord& r : records)
        QCOMPARE(r, FareRecord{});
    // The number of records follows the count, not the bytes present: -1 gives none, 5 gives five
    // blank ones, and 302 or 32767 stop at 301.
    QCOMPARE(records.size(), qBound(0, count, 301));
}

void TestFareFile::columnsAreSigned_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("value");
    QTest::newRow("FF FF") << QByteArray::fromHex("FFFF") << -1;
    QTest::newRow("00 80") << QByteArray::fromHex("0080") << -32768;
    QTest::newRow("FF 7F") << QByteArray::fromHex("FF7F") << 32767;
    QTest::newRow("96 00") << QByteArray::fromHex("9600") << 150;
    QTest::newRow("E8 03") << QByteArray::fromHex("E803") << 1000;
}

void TestFareFile::columnsAreSigned()
{
    QFETCH(QByteArray, raw);
    QFETCH(int, value);
    // The value in the ticket number, in column 1 and in column 150.
    const QByteArray middle = QByteArray(2 * 148, '\0');
    FareFile file(write(int16(1) + int16(0) + raw + raw + middle + raw));
    file.ReadCount();
    // value(0) gives a default record if the list is empty, so a reader that returns nothing fails
    // the comparisons instead of stopping the program on a bad index.
    const FareRecord r = file.ReadRecords(1).value(0);
    QCOMPARE(int(r.ticketNumber), value);
    QCOMPARE(int(r.column(1)), value);
    QCOMPARE(int(r.column(2)), 0);
    QCOMPARE(int(r.column(150)), value);

    FareData table;
    LoadFareTable(table, 1, {r});
    // The table numbers its fields two higher than the record's columns: column 1 is field 3 and
    // column 150 is field 152. The sign has to survive this step too.
    QCOMPARE(table.field(1, 3).toInt(), value);
    QCOMPARE(table.field(1, 152).toInt(), value);
}

void TestFareFile::truncatedFile_data()
{
    // A file of three declared records, cut after `keep` bytes; the rows give
    // what the first record then reads as, and whether a second one survives.
    QTest::addColumn<int>("keep");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("ticket");
    QTest::addColumn<int>("column1");
    QTest::addColumn<int>("column150");
    QTest::addColumn<bool>("secondIntact");

    // One record is 312 bytes: length, eight name bytes, ticket and 150 columns. The three-record
    // file is therefore 938 bytes, and the largest cut below keeps 626.
    const int rec1 = 2 + 8 + 2 + 300;
    QTest::newRow("count only") << 2 << QString() << 0 << 0 << 0 << false;
    QTest::newRow("half a length") << 3 << QString() << 0 << 0 << 0 << false;
    QTest::newRow("length only") << 4 << QString() << 0 << 0 << 0 << false;
    QTest::newRow("name only") << 2 + 2 + 8 << QStringLiteral("東京駅前") << 0 << 0 << 0 << false;
    // Only the low byte of 0x0105 is left, so the ticket reads as 5. Both of its bytes differ from
    // zero to make the two cases distinguishable.
    QTest::newRow("half a ticket") << 2 + 2 + 8 + 1 << QStringLiteral("東京駅前") << 0x05 << 0 << 0 << false;
    // Column 1 holds -2, stored as FE FF. With only FE left it reads as 0x00FE = 254, since the
    // missing high byte is 0 and no sign is carried over.
    QTest::newRow("low byte of column 1")
        << 2 + 2 + 8 + 2 + 1 << QStringLiteral("東京駅前") << 0x0105 << 0xFE << 0 << false;
    // Column 150 is stored as FF 7F. Without its last byte it reads as 0x00FF = 255 instead of
    // 32767.
    QTest::newRow("all but the last byte")
        << 2 + rec1 - 1 << QStringLiteral("東京駅前") << 0x0105 << -2 << 0xFF << false;
    QTest::newRow("first record whole") << 2 + rec1 << QStringLiteral("東京駅前") << 0x0105 << -2 << 0x7FFF << false;
    QTest::newRow("two records whole") << 2 + 2 * rec1 << QStringLiteral("東京駅前") << 0x0105 << -2 << 0x7FFF << true;
}

void TestFareFile::truncatedFile()
{
    QFETCH(int, keep);
    QFETCH(QString, name);
    QFETCH(int, ticket);
    QFETCH(int, column1);
    QFETCH(int, column150);
    QFETCH(bool, secondIntact);

    const QByteArray first = record(kTokyoEkimae, 0x0105, {{1, -2}, {150, 0x7FFF}});
    const QByteArray whole = int16(3) + first + first + first;
    FareFile file(write(whole.left(keep)));
    QCOMPARE(file.ReadCount(), qint16(3));
    const QList<FareRecord> records = file.ReadRecords(3);
    // The count promises three records, so three come back however little of the file is left.
    // Those without any bytes are blank rather than absent.
    QCOMPARE(records.size(), 3);
    // This holds in every row, even when two records are whole, because the third is always
    // missing.
    QVERIFY(file.endedEarly());
    QCOMPARE(records[0].stopName, name);
    QCOMPARE(int(records[0].ticketNumber), ticket);
    QCOMPARE(int(records[0].column(1)), column1);
    QCOMPARE(int(records[0].column(150)), column150);
    const FareRecord intact = makeRecord(QStringLiteral("東京駅前"), 0x0105, {{1, -2}, {150, 0x7FFF}});
    QCOMPARE(records[1], secondIntact ? intact : FareRecord{});
    QCOMPARE(records[2], FareRecord{});
}

void TestFareFile::truncatedNameKeepsRemainingBytes()
{
    // L says 8, five bytes are there: two whole characters and a lead byte
    // whose partner never came.
    FareFile file(write(int16(1) + int16(8) + kTokyoEkimae.left(5)));
    file.ReadCount();
    const QList<FareRecord> records = file.ReadRecords(1);
    // The five bytes are 93 8C, 8B 9E and a lone 89. The lone lead byte becomes one replacement
    // character instead of being dropped.
    QCOMPARE(records.value(0).stopName, QStringLiteral("東京") + QChar(QChar::ReplacementCharacter));
    QCOMPARE(records.value(0).ticketNumber, qint16(0));
    QVERIFY(file.endedEarly());
}

void TestFareFile::longestNameIsRead()
{
    // L = 65535 is legal; the ticket number comes right after those bytes.
    const QByteArray name(0xFFFF, 'A');
    FareFile file(write(int16(2) + record(name, 4, {{1, 150}}) + record("B", 5)));
    file.ReadCount();
    const QList<FareRecord> records = file.ReadRecords(2);
    QCOMPARE(records[0].stopName, QString(0xFFFF, u'A'));
    QCOMPARE(records[0].ticketNumber, qint16(4));
    QCOMPARE(records[0].column(1), qint16(150));
    // The second record can only be read correctly if the reader moved past exactly 65535 name
    // bytes and the 300 column bytes.
    QCOMPARE(records[1].stopName, QStringLiteral("B"));
    QCOMPARE(records[1].ticketNumber, qint16(5));
    QVERIFY(!file.endedEarly());
}

void TestFareFile::undecodableBytesBecomeReplacement_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("text");
    const QChar bad(QChar::ReplacementCharacter);
    // The literal is split because a hex escape takes in every hex digit that follows, so \x80
    // directly before B would be read as one longer escape. The same applies to \x20 before C.
    QTest::newRow("0x80") << QByteArray(
        "A\x80"
        "B") << QStringLiteral("A") + bad + QStringLiteral("B");
    QTest::newRow("0xFF") << QByteArray("\xFF") << QString(bad);
    // 81 begins a two-byte character, but 20 cannot complete one. Only the 81 is replaced; the 20
    // stays and is read as a space.
    QTest::newRow("bad trail byte") << QByteArray(
        "\x81\x20"
        "C") << QString(bad) + QStringLiteral(" C");
    // Half-width kana take one byte each, so B6 DE is two characters and must not be read as a
    // pair.
    QTest::newRow("half-width kana") << QByteArray("\xB6\xDE") << QStringLiteral("ｶﾞ");
}

void TestFareFile::undecodableBytesBecomeReplacement()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, text);
    FareFile file(write(int16(1) + record(name, 3, {{1, 200}})));
    file.ReadCount();
    const FareRecord r = file.ReadRecords(1).value(0);
    QCOMPARE(r.stopName, text);
    // The bad bytes do not shift anything after the name.
    QCOMPARE(r.ticketNumber, qint16(3));
    QCOMPARE(r.column(1), qint16(200));
}

void TestFareFile::bytesAfterLastRecordIgnored()
{
    FareFile file(write(int16(1) + record("X", 1) + record("Y", 2) + "trailer"));
    // The count decides where reading stops. A whole second record follows, yet it is not
    // returned, and leftover bytes do not count as an early end.
    QCOMPARE(file.ReadCount(), qint16(1));
    const QList<FareRecord> records = file.ReadRecords(1);
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].stopName, QStringLiteral("X"));
    QVERIFY(!file.endedEarly());
}

void TestFareFile::readsNoMoreThanTableRows()
{
    // A count the reset would refuse never makes the reader allocate for it.
    FareFile file(write(int16(32767) + record("X", 1)));
    QCOMPARE(file.ReadCount(), qint16(32767));
    const QList<FareRecord> records = file.ReadRecords(32767);
    QCOMPARE(records.size(), FareData::kRows);
    QCOMPARE(records[0].stopName, QStringLiteral("X"));
    // Index 300 is the last of the 301 records. Just one record is in the file, so this one is
    // blank.
    QCOMPARE(records[300], FareRecord{});

    const FareFileContents contents = ReadFareFile(dir_->filePath(QStringLiteral("12.hy3")));
    // The count stays at 32767 although the list is cut to the table's size. LoadFareTable() can
    // therefore still see that the file's count is impossible and refuse it.
    QCOMPARE(contents.recordCount, qint16(32767));
    QCOMPARE(contents.records.size(), FareData::kRows);
    QVERIFY(contents.endedEarly);
}

void TestFareFile::recordsReadIndependentlyOfCount()
{
    // Records always start after the count, whatever was read before.
    FareFile file(write(int16(2) + record("X", 1) + record("Y", 2)));
    // ReadRecords() is called before ReadCount() on purpose. The second call below has to return
    // the same list, so neither method may depend on the position the other left behind.
    const QList<FareRecord> first = file.ReadRecords(2);
    QCOMPARE(file.ReadCount(), qint16(2));
    QCOMPARE(file.ReadRecords(2), first);
    QCOMPARE(first.value(1).stopName, QStringLiteral("Y"));
    QVERIFY(file.ReadRecords(0).isEmpty());
    QVERIFY(file.ReadRecords(-1).isEmpty());
}

void TestFareFile::missingFileIsNotFound()
{
    // The three cases are a missing file in an existing folder, an empty path and a missing
    // folder. All must give the same code, and it has to come from the constructor, the only call
    // made on the path.
    for (const QString& path :
         {dir_->filePath(QStringLiteral("99.hy3")), QString(), dir_->filePath(QStringLiteral("nofolder/12.hy3"))}) {
        try {
            FareFile file(path);
            QFAIL(qPrintable(QStringLiteral("opened ") + path));
        } catch (const EngineError& e) {
            QCOMPARE(e.code(), int(EngineError::FileNotFound));
        }
    }
}

void TestFareFile::folderIsNotReadable()
{
    // The folder takes the name a fare file would have, so the path exists but has no content to
    // read. This is reported as FileAccess, distinct from the FileNotFound of a missing path.
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("12.hy3")));
    try {
        ReadFareFile(dir_->filePath(QStringLiteral("12.hy3")));
        QFAIL("a folder was read as a fare file");
    } catch (const EngineError& e) {
        QCOMPARE(e.code(), int(EngineError::FileAccess));
    }
}

void TestFareFile::caseInsensitiveName()
{
    // The names differ only in the case of the ending. On a file system that tells case apart, a
    // plain open of 12.hy3 would fail here.
    write(int16(1) + record("X", 1), QStringLiteral("12.HY3"));
    const FareFileContents contents = ReadFareFile(dir_->filePath(QStringLiteral("12.hy3")));
    QCOMPARE(contents.recordCount, qint16(1));
    QCOMPARE(contents.records.value(0).stopName, QStringLiteral("X"));
}

void TestFareFile::loadFillsEveryRow()
{
    QByteArray bytes = int16(301);
    // Every row gets its own name, ticket and columns, so a swapped or shifted row shows up. Row
    // 301, for example, holds 3010 in column 1 and -301 in column 150.
    for (int r = 1; r <= 301; ++r)
        bytes += record(QByteArray::number(r), r, {{1, r * 10}, {150, -r}});
    const FareFileContents contents = ReadFareFile(write(bytes));
    FareData table;
    LoadFareTable(table, contents.recordCount, contents.records);
    QCOMPARE(table.recordCount, qint16(301));
    for (int r = 1; r <= 301; ++r) {
        QCOMPARE(table.row(r).stopName, QString::number(r));
        QCOMPARE(int(table.row(r).ticketNumber), r);
        QCOMPARE(int(table.row(r).column(1)), r * 10);
        QCOMPARE(int(table.row(r).column(150)), -r);
    }
}

void TestFareFile::secondLoadLeavesLaterRowsEmpty()
{
    QList<FareRecord> many;
    // All 301 rows are filled first, so that anything the second, shorter load fails to clear is
    // visible in rows 4 to 301.
    for (int r = 1; r <= 301; ++r)
        many << makeRecord(QStringLiteral("停留所"), r, {{1, 180}, {150, 3}});
    FareData table;
    LoadFareTable(table, 301, many);

    const FareFileContents three =
        ReadFareFile(write(int16(3) + record(kTokyoEkimae, 1) + record("B", 2, {{1, 200}}) + record("C", 3)));
    LoadFareTable(table, three.recordCount, three.records);
    QCOMPARE(table.recordCount, qint16(3));
    QCOMPARE(table.row(1).stopName, QStringLiteral("東京駅前"));
    QCOMPARE(table.row(2).column(1), qint16(200));
    QCOMPARE(table.row(3).stopName, QStringLiteral("C"));
    for (int r = 4; r <= 301; ++r)
        QCOMPARE(table.row(r), FareRecord{});
}

void TestFareFile::loadShorterListLeavesRowsEmpty()
{
    FareData table;
    // The count and the list are separate arguments and may disagree. Here recordCount takes the 5
    // that was passed, and rows 2 to 5 are left blank.
    LoadFareTable(table, 5, {makeRecord(QStringLiteral("A"), 1, {{3, 7}})});
    QCOMPARE(table.recordCount, qint16(5));
    QCOMPARE(table.row(1).column(3), qint16(7));
    QCOMPARE(table.row(2), FareRecord{});
    QCOMPARE(table.row(5), FareRecord{});
}

void TestFareFile::loadRefusesImpossibleCount_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("-1") << -1;
    QTest::newRow("302") << 302;
}

void TestFareFile::loadRefusesImpossibleCount()
{
    QFETCH(int, count);
    FareData table;
    // A valid load comes first so the checks at the end have something to compare: a refused count
    // must leave the earlier count and rows untouched, which means it is checked before anything
    // is cleared.
    LoadFareTable(table, 1, {makeRecord(QStringLiteral("A"), 1, {{1, 180}})});
    try {
        LoadFareTable(table, qint16(count), {makeRecord(QStringLiteral("B"), 2)});
        QFAIL("the count was taken");
    } catch (const EngineError& e) {
        QCOMPARE(e.code(), int(EngineError::IndexOutOfRange));
    }
    QCOMPARE(table.recordCount, qint16(1));
    QCOMPARE(table.row(1).stopName, QStringLiteral("A"));
    QCOMPARE(table.row(1).column(1), qint16(180));
}

void TestFareFile::encodeGivesLayoutBytes()
{
    // Starting from 99 shows that the encoder itself stores -1 when every name could be encoded,
    // rather than leaving the variable alone.
    int bad = 99;
    const QByteArray bytes = EncodeFareFile(
        {makeRecord(QStringLiteral("東京駅前"), 1, {{1, 150}, {150, -1}}), makeRecord(QString(), -2)}, &bad);
    QCOMPARE(bad, -1);
    QCOMPARE(bytes, int16(2) + record(kTokyoEkimae, 1, {{1, 150}, {150, -1}}) + record(QByteArray(), -2));
    // The plain hex guards against an error in the builders themselves. The 16 bytes are the count
    // 2, the length 8, the eight name bytes, the ticket 1 and column 1 with 150 = 0x96.
    QCOMPARE(bytes.left(16).toHex(' '), QByteArray("02 00 08 00 93 8c 8b 9e 89 77 91 4f 01 00 96 00"));
    // The second argument may be left out, and an empty list still produces the two count bytes.
    QCOMPARE(EncodeFareFile({}), int16(0));
}

void TestFareFile::encodeRoundTrip()
{
    // The names mix full-width text, half-width kana, a circled digit and the full-width tilde and
    // minus, whose mapping differs between code page 932 and other Shift JIS tables. The numbers
    // include both ends of the signed range.
    const QList<FareRecord> records = {
        makeRecord(QStringLiteral("中央駅バスターミナル"), 1, {{1, -1}, {31, 2}}),
        makeRecord(QStringLiteral("①ｶﾀｶﾅ～－"), 32767, {{1, -32768}, {2, 32767}, {150, 1250}}),
    };
    const FareFileContents contents = ReadFareFile(write(EncodeFareFile(records)));
    QCOMPARE(contents.recordCount, qint16(2));
    QCOMPARE(contents.records, records);
    QVERIFY(!contents.endedEarly);
}

void TestFareFile::encodeReportsUnencodableName()
{
    int bad = -1;
    const QByteArray bytes = EncodeFareFile({makeRecord(QStringLiteral("駅前"), 1),
                                             makeRecord(QStringLiteral("€駅"), 2), makeRecord(QStringLiteral("한"), 3)},
                                            &bad);
    // The position counts from 0 and names the first record affected; the third also has an
    // unencodable name but is not reported.
    QCOMPARE(bad, 1);
    const FareFileContents contents = ReadFareFile(write(bytes));
    // Each character that cannot be encoded becomes one question mark while the rest of the name
    // is kept. Encoding carries on, so the later records are still written in full.
    QCOMPARE(contents.records.value(1).stopName, QStringLiteral("?駅"));
    QCOMPARE(contents.records.value(2).stopName, QStringLiteral("?"));
    QCOMPARE(contents.records.value(2).ticketNumber, qint16(3));
}

void TestFareFile::encodeCutsOverlongNameAtCharacter()
{
    // 32768 two-byte characters are 65536 bytes, one more than L can say.
    int bad = -1;
    const QByteArray bytes = EncodeFareFile({makeRecord(QString(32768, u'駅'), 9, {{1, 5}})}, &bad);
    // A shortened name is reported in the same way as an unencodable one, here for record 0.
    QCOMPARE(bad, 0);
    const FareFileContents contents = ReadFareFile(write(bytes));
    // 32767 characters take 65534 bytes. Filling the length up to 65535 would keep half of the
    // next character, so the cut falls one byte short of the limit.
    QCOMPARE(contents.records.value(0).stopName, QString(32767, u'駅'));
    QCOMPARE(contents.records.value(0).ticketNumber, qint16(9));
    QCOMPARE(contents.records.value(0).column(1), qint16(5));
    QVERIFY(!contents.endedEarly);
}

void TestFareFile::decodeReadsAsTheFileDoes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray first = record(kTokyoEkimae, 0x0105, {{1, -2}, {150, 0x7FFF}});
    QTest::newRow("two records") << int16(2) + first + record("A", 2, {{30, 180}});
    // The cut leaves the first record whole, then the two length bytes and two of the six name
    // bytes of the second.
    QTest::newRow("cut in the second name") << (int16(2) + first + record("ABCDEF", 2)).left(2 + first.size() + 4);
    QTest::newRow("count FF FF") << QByteArray::fromHex("FFFF") + first;
    QTest::newRow("count above the table") << int16(302) + first;
    QTest::newRow("one byte") << QByteArray::fromHex("01");
    QTest::newRow("empty") << QByteArray();
}

void TestFareFile::decodeReadsAsTheFileDoes()
{
    QFETCH(QByteArray, bytes);
    // The expected values come from the file reader, not from literals. The two paths must agree
    // on every input, broken ones included; what the values should be is covered by the other
    // tests.
    const FareFileContents fromFile = ReadFareFile(write(bytes));
    const FareFileContents decoded = DecodeFareFile(bytes);
    QCOMPARE(decoded.recordCount, fromFile.recordCount);
    QCOMPARE(decoded.records, fromFile.records);
    QCOMPARE(decoded.endedEarly, fromFile.endedEarly);
}

void TestFareFile::deviceIsReadFromItsStartAndLeftOpen()
{
    QBuffer buffer;
    // The data has to be set before the buffer is opened, as QBuffer ignores setData() on an open
    // device.
    buffer.setData(int16(1) + record(kTokyoEkimae, 7, {{2, 160}}));
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // Position 5 lies in the middle of the name. The count and the record come out right only if
    // the reader goes back to the start and does not trust the position it was given.
    QVERIFY(buffer.seek(5));
    FareFile file(buffer);
    QCOMPARE(file.ReadCount(), qint16(1));
    const QList<FareRecord> records = file.ReadRecords(1);
    QCOMPARE(records, QList<FareRecord>{makeRecord(QStringLiteral("東京駅前"), 7, {{2, 160}})});
    QVERIFY(!file.endedEarly());
    file.Close();
    // Close() ends the use of the device but must not close it, because the device belongs to the
    // caller.
    QVERIFY(buffer.isOpen());
}

// No application object is created, so the code under test must not rely on one. The moc file has
// to be included below because the Q_OBJECT class is declared in this source file.
QTEST_APPLESS_MAIN(TestFareFile)
#include "tst_farefile.moc"
