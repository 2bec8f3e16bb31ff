// karuteo-hy3 check's findings: one line per problem, with file and line.

#include "Cp932.h"
#include "FareFile.h"
#include "FeedFixture.h"
#include "RouteCheck.h"

#include <QTest>

// Lets a FeedFiles be held in a QVariant, as a test data column needs. The macro has to stand at
// global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(FeedFiles)

namespace {

// A fare data file whose records are numbered 1, 2, 3 and so on, except that the second takes
// ticketOfSecond: three stops give 1, 1, 3 by default. fareFile(37, 2) therefore runs from 1 to 37
// without a gap, with seven numbers above 30. All records share one name.
QByteArray fareFile(int stops, int ticketOfSecond = 1, const QString& name = QStringLiteral("停"))
{
    QList<FareRecord> records;
    for (int k = 0; k < stops; ++k) {
        FareRecord r;
        r.stopName = name;
        r.ticketNumber = static_cast<qint16>(k == 1 ? ticketOfSecond : k + 1);
        records << r;
    }
    return EncodeFareFile(records);
}

// Turns the UTF-8 of this source into the code page 932 bytes an announcement file holds.
QByteArray sjis(const char* utf8)
{
    return Cp932::Encode(QString::fromUtf8(utf8));
}

}  // namespace

class TestRouteCheck : public QObject {
    Q_OBJECT
private slots:
    void problems_data();
    void problems();
    void nameCells_data();
    void nameCells();
};

void TestRouteCheck::problems_data()
{
    QTest::addColumn<FeedFiles>("files");
    QTest::addColumn<QStringList>("problems");
    QTest::newRow("a sound route") << FeedFiles{{"3.hy3", fareFile(3)},
                                                {"3tp.csv", sjis("\"次は、本町です。\",1,2\r\n\"終点\",1,3\r\n")}}
                                   << QStringList();
    QTest::newRow("other files are not read") << FeedFiles{{"notes.csv", "a,b"}, {"x.hy3", ""}} << QStringList();
    QTest::newRow("tp saved as UTF-8") << FeedFiles{{"3tp.csv", "\"a\",1,1\r\n\"次は\",1,1\r\n"}}
                                       << QStringList{
                                              "%1/3tp.csv: line 2: the file is UTF-8, but announcement files "
                                              "are read as code page 932 (Shift_JIS), so it would be spoken "
                                              "as mojibake; save it as Shift_JIS"};
    // The ideographic comma 、 parts no fields; the ASCII one between A and B does, which makes
    // four.
    QTest::newRow("an unquoted comma")
        << FeedFiles{{"3tp.csv", sjis("次は、A,Bです。,1,1\r\n")}}
        << QStringList{
               "%1/3tp.csv: line 1: 4 fields; a line holds three (text, StepFlag, SoundFlag); quote a text "
               "that holds an ASCII comma"};
    QTest::newRow("flags") << FeedFiles{{"3tp.csv", "\"a\",2,1\n\"b\",1,4\n\"c\",x,1\n\"d\",1.0,3\n\n"}}
                           << QStringList{"%1/3tp.csv: line 1: StepFlag 2 is out of range (0 or 1)",
                                          "%1/3tp.csv: line 2: SoundFlag 4 is out of range (0 to 3)",
                                          "%1/3tp.csv: line 3: StepFlag \"x\" is not a whole number, so the file is "
                                          "not loaded"};
    QTest::newRow("more lines than stops")
        << FeedFiles{{"2.hy3", fareFile(2)}, {"2tp.csv", "\"a\",1,1\n\n\"b\",1,1\n\"c\",1,3\n"}}
        << QStringList{"%1/2tp.csv: line 4: more announcement lines than the 2 stops of its fare data file"};
    QTest::newRow("one record") << FeedFiles{{"4.hy3", fareFile(1)}}
                                << QStringList{
                                       "%1/4.hy3: declares 1 record; the reset takes a route of 2 to 301 stops"};
    // Two zero bytes are read as a record count of 0.
    QTest::newRow("no records") << FeedFiles{{"4.hy3", QByteArray(2, '\0')}}
                                << QStringList{
                                       "%1/4.hy3: declares 0 records; the reset takes a route of 2 to 301 "
                                       "stops"};
    QTest::newRow("a ticket number not shown")
        << FeedFiles{{"5.hy3", fareFile(3, 31)}}
        << QStringList{"%1/5.hy3: record 2: ticket number 31 is above 30 and is not shown on the board"};
    // Once for the file, not once per record of a long route.
    QTest::newRow("ticket numbers not shown") << FeedFiles{{"8.hy3", fareFile(37, 2)}}
                                              << QStringList{
                                                     "%1/8.hy3: 7 records from record 31 issue ticket numbers "
                                                     "above 30 (up to 37), which are not shown on the board"};
    // 302 double-byte characters take one cell each, one more than the strip's 301. Both records
    // have the name, and each gets its own finding.
    QTest::newRow("a long name") << FeedFiles{{"6.hy3", fareFile(2, 1, QString(302, u'駅'))}}
                                 << QStringList{
                                        "%1/6.hy3: record 1: the name takes 302 cells; the strip shows at most "
                                        "301",
                                        "%1/6.hy3: record 2: the name takes 302 cells; the strip shows at most "
                                        "301"};
    QTest::newRow("cut short") << FeedFiles{{"7.hy3", fareFile(3).left(400)}}
                               << QStringList{
                                      "%1/7.hy3: ends before its 3 records are complete; what is missing "
                                      "reads as empty names and zeros"};
}

void TestRouteCheck::problems()
{
    QFETCH(FeedFiles, files);
    QFETCH(QStringList, problems);
    QTemporaryDir dir;
    WriteFeedFolder(dir.path(), files);
    QString error;
    QStringList expected;
    // %1 in the expected text stands for the temporary folder, whose path is known only at run
    // time.
    for (const QString& p : problems)
        expected << p.arg(dir.path());
    QCOMPARE(RouteCheck::CheckFolder(dir.path(), &error), expected);
    // Findings are the result, not an error: error stays empty for a folder with problems too.
    QCOMPARE(error, QString());
}

// A double-byte character takes one cell, and a run of single-byte ones takes one cell per two,
// rounded up: NT本 is 1 + 1 = 2, 本町3丁目 is 2 + 1 + 2 = 5 and ABC is 2.
void TestRouteCheck::nameCells_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("cells");
    QTest::newRow("double-byte") << "本町" << 2;
    QTest::newRow("an even run") << "NT本" << 2;
    QTest::newRow("an odd run starts a new cell") << "本町3丁目" << 5;
    QTest::newRow("half-width kana") << "梅ｹ丘" << 3;
    QTest::newRow("single-byte only") << "ABC" << 2;
    QTest::newRow("empty") << "" << 0;
}

void TestRouteCheck::nameCells()
{
    QFETCH(QString, name);
    QFETCH(int, cells);
    QCOMPARE(RouteCheck::NameCells(name), cells);
}

QTEST_APPLESS_MAIN(TestRouteCheck)
#include "tst_routecheck.moc"
