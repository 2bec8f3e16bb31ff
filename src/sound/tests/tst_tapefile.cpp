/*
 * Pins down how the tape parser turns code page 932 text into announcement records of a text and
 * two 16-bit flags. Good input must give the exact records and line count; bad input must be
 * refused with a line number and a reason, and without any records. The rows are written as
 * Unicode and encoded before parsing, while one test feeds raw bytes, and two others read through
 * the disk. The last test covers how a folder and a route become a file path.
 */
#include "Cp932.h"
#include "TapeFile.h"

#include <QTemporaryDir>
#include <QTest>

using Lines = QList<AnnounceLine>;
// Needed for the Lines column: test data is stored by meta type, and a list's type depends on that
// of its element.
Q_DECLARE_METATYPE(AnnounceLine)

namespace QTest {
// Lets a failed QCOMPARE print the text and both flags of a record. Qt Test frees the returned
// string with delete[], hence qstrdup.
template <>
char* toString(const AnnounceLine& line)
{
    return qstrdup(QStringLiteral("{\"%1\", %2, %3}").arg(line.Text).arg(line.StepFlag).arg(line.SoundFlag).toUtf8());
}
}  // namespace QTest

class TestTapeFile : public QObject {
    Q_OBJECT

private slots:
    void readsRecords_data();
    void readsRecords();
    void refusesUnusableFiles_data();
    void refusesUnusableFiles();
    void decodesCodePage932();
    void readsFromDisk();
    void missingFileOrFolderFails();
    void pathForRoute_data();
    void pathForRoute();
};

void TestTapeFile::readsRecords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<Lines>("lines");

    QTest::newRow("three lines, CR LF") << "次は、駅前です。,1,1\r\n次は、本町です。,1,0\r\n終点です。,0,3\r\n"
                                        << 3
                                        << Lines{{"次は、駅前です。", 1, 1},
                                                 {"次は、本町です。", 1, 0},
                                                 {"終点です。", 0, 3}};
    QTest::newRow("LF only, no final line end") << "a,1,2\nb,0,0" << 2 << Lines{{"a", 1, 2}, {"b", 0, 0}};
    QTest::newRow("CR only") << "a,1,2\rb,0,0\r" << 2 << Lines{{"a", 1, 2}, {"b", 0, 0}};
    // Inside quotes a comma belongs to the text: the record is 次は、1,2番のりばです。 with flags 1 and 2,
    // not five fields.
    QTest::newRow("quoted text with commas") << "\"次は、1,2番のりばです。\",1,2\r\n"
                                             << 1 << Lines{{"次は、1,2番のりばです。", 1, 2}};
    // Quotes protect the outer blanks of a text; without them, as in "blanks around fields", the
    // ends are trimmed and only the inner blank stays.
    QTest::newRow("quoted text keeps its blanks") << "\"  空白  \",0,0\n" << 1 << Lines{{"  空白  ", 0, 0}};
    QTest::newRow("the Japanese comma is ordinary") << "次は、中央、本町です。,0,0\n"
                                                    << 1 << Lines{{"次は、中央、本町です。", 0, 0}};
    QTest::newRow("empty numeric fields read 0") << "a,,\nb,1,\nc,,2\n"
                                                 << 3 << Lines{{"a", 0, 0}, {"b", 1, 0}, {"c", 0, 2}};
    QTest::newRow("blanks around fields") << "  a b  ,  1 , 2  \n" << 1 << Lines{{"a b", 1, 2}};
    QTest::newRow("quoted numbers") << "a,\"1\",\"3\"\n" << 1 << Lines{{"a", 1, 3}};
    // 32767 and -32768 are the ends of the 16-bit range and must still be read; one step beyond is
    // refused in the other table.
    QTest::newRow("signed and other flag values") << "a,-1,+4\nb,32767,-32768\n"
                                                  << 2 << Lines{{"a", -1, 4}, {"b", 32767, -32768}};
    // A decimal point is accepted as long as only zeros, or nothing, follow it: "3." reads as 3
    // and "-2.00" as -2.
    QTest::newRow("whole numbers written as decimals") << "a,1.0,3.\nb,-2.00,\"0.0\"\nc,32767.0,1\n"
                                                       << 3 << Lines{{"a", 1, 3}, {"b", -2, 0}, {"c", 32767, 1}};
    QTest::newRow("empty text") << ",1,1\n" << 1 << Lines{{"", 1, 1}};
    // Blank lines, also those of spaces only, do not count towards lineCount: five line ends here,
    // but two lines.
    QTest::newRow("blank lines are skipped") << "a,1,0\r\n\r\n   \r\nb,0,1\r\n\r\n"
                                             << 2 << Lines{{"a", 1, 0}, {"b", 0, 1}};
    // An unquoted ASCII comma cuts the text and shifts every later field:
    // here a second line of two fields takes the leftover one.
    QTest::newRow("unquoted comma misaligns") << "A,1,1,0\n0,0\n" << 2 << Lines{{"A", 1, 1}, {"0", 0, 0}};
    // Fields run on across lines; lines past the last record stay empty.
    QTest::newRow("fewer records than lines") << "x\n1\n2\n" << 3 << Lines{{"x", 1, 2}, {}, {}};
    // A quote has its special meaning only at the start of a field.
    QTest::newRow("a quote inside a text is kept") << "12\"番,0,0\n" << 1 << Lines{{"12\"番", 0, 0}};
    QTest::newRow("text after the closing quote is dropped") << "\"a\"b,1,0\n" << 1 << Lines{{"a", 1, 0}};
}

void TestTapeFile::readsRecords()
{
    QFETCH(QString, text);
    QFETCH(int, lineCount);
    QFETCH(Lines, lines);
    const TapeFile::Content content = TapeFile::Parse(Cp932::Encode(text));
    QVERIFY(content.ok);
    // lineCount counts the lines that are not blank, which can be more than the records found; the
    // list is filled up with empty entries to match. "x\n1\n2\n" gives 3 lines, one record and two
    // empty entries.
    QCOMPARE(content.lineCount, lineCount);
    QCOMPARE(content.lines, lines);
}

void TestTapeFile::refusesUnusableFiles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");  // where the file goes wrong, for the people who write it
    QTest::newRow("empty file") << "" << 0;
    QTest::newRow("only blank lines") << "\r\n  \r\n\t\r\n" << 0;
    // The leftover field of a cut text makes a record too many.
    QTest::newRow("unquoted comma, nothing to take it up") << "次は,東京駅前です。,1,0\r\n次は、本町です。,1,0\r\n"
                                                           << 1;
    // The third field is missing at the end of the file, and the line reported is that of the
    // incomplete record, 2.
    QTest::newRow("last record cut short") << "a,1,0\nb,1\n" << 2;
    QTest::newRow("flag that is not a number") << "a,yes,0\n" << 1;
    QTest::newRow("flag that is a fraction") << "a,1.5,0\n" << 1;
    QTest::newRow("flag with a fraction after its zero") << "a,1,2.01\n" << 1;
    QTest::newRow("flag with two points") << "a,1.0.0,0\n" << 1;
    QTest::newRow("flag that is only a point") << "a,.,0\n" << 1;
    // The zero fraction is allowed, so it is the whole part, one above 32767, that makes this
    // fail.
    QTest::newRow("decimal flag beyond 16 bits") << "a,32768.0,0\n" << 1;
    QTest::newRow("flag beyond 16 bits") << "a,1,40000\n" << 1;
    QTest::newRow("flag below 16 bits") << "a,-32769,0\n" << 1;
    QTest::newRow("trailing comma adds a field") << "a,1,0,\n" << 1;
    QTest::newRow("bad flag after a blank line") << "a,1,0\n\nb,0,x\n" << 3;
    QTest::newRow("odd line after good ones") << "a,1,0\nb,1,0\nc,1\n" << 3;
}

void TestTapeFile::refusesUnusableFiles()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    const TapeFile::Content content = TapeFile::Parse(Cp932::Encode(text));
    QVERIFY(!content.ok);
    QCOMPARE(content.refusedLine, line);
    QVERIFY(!content.refusal.isEmpty());
    // A refusal is total: even when good records come before the bad one, as in the last row, none
    // of them is handed out.
    QCOMPARE(content.lineCount, 0);
    QVERIFY(content.lines.isEmpty());
}

void TestTapeFile::decodesCodePage932()
{
    // 次は (8E 9F 82 CD), then ,1,0 and CR LF.
    const QByteArray bytes = QByteArray::fromHex("8e9f82cd") + QByteArray(",1,0\r\n");
    // The bytes are spelled out instead of coming from Cp932::Encode, so a mistake shared by
    // encoder and decoder cannot cancel out.
    const TapeFile::Content content = TapeFile::Parse(bytes);
    QVERIFY(content.ok);
    // value(0) gives an empty record if the list is empty, so the comparison fails instead of
    // reading out of range.
    QCOMPARE(content.lines.value(0).Text, QStringLiteral("次は"));
    // 表 (95 5C) has a backslash as its second byte; it is not a separator.
    const TapeFile::Content table = TapeFile::Parse(QByteArray::fromHex("955c") + QByteArray(",0,0\r\n"));
    QVERIFY(table.ok);
    QCOMPARE(table.lines.value(0).Text, QStringLiteral("表"));
}

void TestTapeFile::readsFromDisk()
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("12tp.csv")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(Cp932::Encode(QStringLiteral("\"次は、本町です。\",1,1\r\n")));
    // Closing writes out the buffered data before the file is read by its name.
    f.close();
    const TapeFile::Content content = TapeFile::Read(f.fileName());
    QVERIFY(content.ok);
    QCOMPARE(content.lines, (Lines{{"次は、本町です。", 1, 1}}));
}

void TestTapeFile::missingFileOrFolderFails()
{
    QTemporaryDir dir;
    QVERIFY(!TapeFile::Read(dir.filePath(QStringLiteral("9tp.csv"))).ok);
    // A folder with a tape's name exists but cannot be read as a file, so a mere check for
    // existence would not be enough.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("8tp.csv")));
    QVERIFY(!TapeFile::Read(dir.filePath(QStringLiteral("8tp.csv"))).ok);
}

void TestTapeFile::pathForRoute_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("path");
    QTest::newRow("folder without slash") << "/data/tape"
                                          << "12"
                                          << "/data/tape/12tp.csv";
    QTest::newRow("folder with slash") << "/data/tape/"
                                       << "12"
                                       << "/data/tape/12tp.csv";
    // No slash may be added here: "/3tp.csv" would point to the root folder.
    QTest::newRow("empty folder is the current one") << ""
                                                     << "3"
                                                     << "3tp.csv";
    // 0 is a route like the others, not a sign for no route.
    QTest::newRow("route 0") << "d"
                             << "0"
                             << "d/0tp.csv";
}

void TestTapeFile::pathForRoute()
{
    QFETCH(QString, folder);
    QFETCH(QString, stem);
    QFETCH(QString, path);
    QCOMPARE(TapeFile::PathFor(folder, stem), path);
}

QTEST_APPLESS_MAIN(TestTapeFile)
#include "tst_tapefile.moc"
