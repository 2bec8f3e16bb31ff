// The printed fare table: a triangle of fares read as a route, and one line
// naming the problem for a table that is not one.

#include "FareTable.h"

#include <QTest>

// Checks FareTable::Parse and FareTable::Number against texts built in memory, with no file and no
// state kept between tests. Each function ending in _data fills a table, and the function of the
// same name without that ending runs once for each row of it. An accepted text is judged by its
// stop names, its fares pair by pair and its warnings; a refused one by the exact message and by
// an empty stop list. A change to the wording of a message therefore has to be made here too.
class TestFareTable : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void refuses_data();
    void refuses();
    void readsCodePage932();
    void number_data();
    void number();
};

// Line k of a good table names stop k and gives k - 1 fares, one from each stop before it, so the
// first line is a name alone.
void TestFareTable::reads_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("names");
    // For stops A, B, C the list reads A to B, A to C, B to C. The first row gives 150, 200, 150
    // from the lines "150" and "200,150".
    QTest::addColumn<QList<int>>("fares");  // fare(i, j) for i < j, by j then i
    QTest::newRow("a triangle") << QByteArray("中央駅前\n本町3丁目,150\n若葉台,200,150\n")
                                << QStringList{"中央駅前", "本町3丁目", "若葉台"} << QList<int>{150, 200, 150};
    // The commas that pad the short lines and the line of commas alone count for nothing, so C is
    // still the third stop. The byte order mark has a literal of its own because a hex escape
    // takes in every hex digit after it, and the A would be one.
    QTest::newRow("saved as a rectangle, CRLF, BOM") << QByteArray(
        "\xEF\xBB\xBF"
        "A,,\r\nB,150,\r\n,,\r\nC,200,150\r\n") << QStringList{"A", "B", "C"}
                                                     << QList<int>{150, 200, 150};
    // The empty cell after B comes back as -1, which keeps "no fare given" apart from a fare of 0
    // yen.
    QTest::newRow("a quoted name with a comma, an empty cell")
        << QByteArray("\"A,1\"\nB,\nC,200,150\n") << QStringList{"A,1", "B", "C"} << QList<int>{-1, 200, 150};
    // As a Japanese spreadsheet saves a printed table.
    QTest::newRow("yen, full-width, thousands, spaces")
        << QByteArray("A\nB,170円\nC,\"1,200\",\xEF\xBC\x91\xEF\xBC\x97\xEF\xBC\x90\nD, 210 ,\" \",\"\xE3\x80\x80\"\n")
        << QStringList{"A", "B", "C", "D"} << QList<int>{170, 1200, 170, 210, -1, -1};
    // The half-width kana and the Latin letters come back as written; Parse does not widen names
    // itself.
    QTest::newRow("half-width names kept")
        << QByteArray("ｱｲ\nNTT,100\n") << QStringList{"ｱｲ", "NTT"} << QList<int>{100};
}

// Parses one text of the table and reads the result back through stops and fare(i, j).
void TestFareTable::reads()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, fares);
    const FareTable::Parsed t = FareTable::Parse(text);
    QVERIFY2(t.ok(), qPrintable(t.error));
    QStringList got;
    for (const RouteStop& s : t.input.stops)
        got << s.name;
    // This comparison has to come before the fares: it leaves the test when it fails, so the loop
    // below asks only for stops that exist.
    QCOMPARE(got, names);
    QList<int> gotFares;
    // Later stop outside, earlier stop inside: the order in which the fares column lists them.
    for (int j = 1; j < names.size(); ++j)
        for (int i = 0; i < j; ++i)
            gotFares << t.input.fare(i, j);
    QCOMPARE(gotFares, fares);
    QVERIFY(t.input.keepWidth);
}

// Messages count lines and stops from 1, and each one names the line to mend.
void TestFareTable::refuses_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("one fare too many") << QByteArray("A\nB,150,160\n")
                                       << "line 2: stop 2 \"B\" has 2 fares; its line holds 1, one from each stop "
                                          "before it (quote a name that holds a comma)";
    QTest::newRow("one fare too few") << QByteArray("A\nB,150\nC,200\n")
                                      << "line 3: stop 3 \"C\" has 1 fare; its line holds 2, one from each stop "
                                         "before it";
    QTest::newRow("not a number") << QByteArray("A\nB,150ドル\n")
                                  << "line 2: the fare from stop 1 to stop 2, \"150ドル\", is no whole number of yen "
                                     "from 0 to 32767";
    // The quotes make 1,20 a single cell, so it fails as a number and not as one fare too many.
    QTest::newRow("a comma that is no thousands") << QByteArray("A\nB,\"1,20\"\n")
                                                  << "line 2: the fare from stop 1 to stop 2, \"1,20\", is no whole "
                                                     "number of yen from 0 to 32767";
    QTest::newRow("too high") << QByteArray("A\nB,40000\n")
                              << "line 2: the fare from stop 1 to stop 2, \"40000\", is no whole number of yen from "
                                 "0 to 32767";
    QTest::newRow("negative") << QByteArray("A\nB,-1\n")
                              << "line 2: the fare from stop 1 to stop 2, \"-1\", is no whole number of yen from 0 "
                                 "to 32767";
    QTest::newRow("tab-separated") << QByteArray("A\nB\t150\n")
                                   << "line 2: no commas but tabs: save the table as CSV (comma-separated), not "
                                      "tab-separated";
    QTest::newRow("empty name") << QByteArray("A\n,150\n") << "line 2: the stop name (the first field) is empty";
    QTest::newRow("one stop") << QByteArray("A\n") << "line 1: the table has 1 stop; a route needs at least 2";
    // 本町 in code page 932, cut by a byte that neither encoding has.
    QTest::newRow("neither UTF-8 nor code page 932")
        << QByteArray("A\n\x96\x7b\x92\xac\xff,150\n")
        << "line 2: the text is neither UTF-8 nor code page 932 (save the table as UTF-8 CSV)";
    // The four bytes are good UTF-8 for one character outside code page 932, so the text decodes
    // and it is the check of the name that refuses it.
    QTest::newRow("not in code page 932") << QByteArray("A\n\xF0\xA0\xAE\xB7,150\n")
                                          << "line 2: the name \"𠮷\" has a character code page 932 cannot hold";
    // The break is shown as a backslash and an n, which keeps the message on one line. The line
    // given is the one where the field begins.
    QTest::newRow("a line break in a name") << QByteArray("A\n\"B\nC\",150\n")
                                            << "line 2: the name \"B\\nC\" holds a line break or another control "
                                               "character";
    QTest::newRow("unclosed quote") << QByteArray("A\n\"B,150\n") << "line 2: a quoted field is not closed";
}

void TestFareTable::refuses()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    const FareTable::Parsed t = FareTable::Parse(text);
    QCOMPARE(t.error, error);
    // A refused table leaves no stops behind, not even those read before the bad line.
    QVERIFY(t.input.stops.isEmpty());
}

// As a Japanese spreadsheet saves it: Shift_JIS, CRLF.
void TestFareTable::readsCodePage932()
{
    // The same kind of table in code page 932 bytes, which are not valid UTF-8, so the second
    // encoding is tried.
    const FareTable::Parsed t =
        FareTable::Parse(QByteArray("\x92\x86\x89\x9b\x89\x77\x91\x4f\r\n"
                                    "\x96\x7b\x92\xac,150\r\n"));
    QVERIFY2(t.ok(), qPrintable(t.error));
    QCOMPARE(t.input.stops.size(), 2);
    QCOMPARE(t.input.stops[0].name, QStringLiteral("中央駅前"));
    QCOMPARE(t.input.stops[1].name, QStringLiteral("本町"));
    // With two stops, the fare from the first to the second lies at index 1 of the flat list.
    QCOMPARE(t.input.fares[1], 150);
    QCOMPARE(t.warnings, QStringList{"the table: the text is not UTF-8 but code page 932 (Shift_JIS), and is read "
                                     "as such"});
}

// Rows with sign set may be negative and run from -32768 to 32767; the others run from 0 to 32767,
// as fares do.
void TestFareTable::number_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("sign");
    QTest::addColumn<int>("value");  // -99999 for none
    // Lies outside both ranges, so no number that is accepted can be mistaken for it.
    const int none = -99999;
    QTest::newRow("plain") << "170" << false << 170;
    QTest::newRow("yen") << "170円" << false << 170;
    QTest::newRow("yen after a space") << "170 円" << false << 170;
    QTest::newRow("yen sign") << "￥170" << false << 170;
    QTest::newRow("full-width") << "１７０" << false << 170;
    QTest::newRow("full-width with yen") << "１７０円" << false << 170;
    QTest::newRow("thousands") << "1,200" << false << 1200;
    QTest::newRow("full-width thousands") << "１，２００円" << false << 1200;
    QTest::newRow("spaces") << " \t 210\u3000" << false << 210;
    QTest::newRow("zero") << "0" << false << 0;
    QTest::newRow("highest") << "32,767" << false << 32767;
    QTest::newRow("above") << "32768" << false << none;
    // A comma is taken only where it parts groups of three digits: 1,200 is read, 12,00 and 120,
    // are not.
    QTest::newRow("misplaced comma") << "12,00" << false << none;
    QTest::newRow("trailing comma") << "120," << false << none;
    QTest::newRow("a fraction") << "170.5" << false << none;
    QTest::newRow("yen twice") << "170円円" << false << none;
    QTest::newRow("only yen") << "円" << false << none;
    QTest::newRow("empty") << "" << false << none;
    QTest::newRow("a sign where none is taken") << "-5" << false << none;
    QTest::newRow("a sign where one is taken") << "-5" << true << -5;
    QTest::newRow("a full-width minus") << "－１，０００" << true << -1000;
    QTest::newRow("a plus") << "+7" << true << 7;
    QTest::newRow("lowest") << "-32768" << true << -32768;
    QTest::newRow("below") << "-32769" << true << none;
    // Twenty digits overflow an int, and the result has to be none rather than a wrapped value.
    QTest::newRow("many digits") << "99999999999999999999" << false << none;
}

void TestFareTable::number()
{
    QFETCH(QString, cell);
    QFETCH(bool, sign);
    QFETCH(int, value);
    // The short call leaves out the last argument and so also checks that a sign is refused by
    // default.
    const std::optional<int> got =
        sign ? FareTable::Number(cell, -32768, 32767, true) : FareTable::Number(cell, 0, 32767);
    // value_or folds "no value" into the table's marker, so one comparison serves both outcomes.
    QCOMPARE(got.value_or(-99999), value);
}

// Needs no application object. The class is declared in a source file, so its moc output is
// included below.
QTEST_APPLESS_MAIN(TestFareTable)
#include "tst_faretable.moc"
