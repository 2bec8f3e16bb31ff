/*
 * Checks that Rz4Barcode turns data into the right run of bar and space widths, and that it
 * refuses data a symbology cannot carry. Expected codes are strings of 1s and 2s, which Widths()
 * scales to the narrow and wide sizes passed to Elements(), so both sides compare as plain width
 * lists. NW-7 is tested character by character and then as one whole code, ITF as whole codes.
 * Refusal shows as an empty list, and the smaller checks CanHold() and IsNw7StartStop() are tested
 * last.
 */
#include "Rz4Barcode.h"

#include <QTest>

// Expected codes are written as element widths in modules ("1" narrow,
// "2" wide), transcribed from the EN 798 (NW-7) and ITF tables, so that a
// slip in the program's own tables shows up here.
class TestRz4Barcode : public QObject {
    Q_OBJECT
private slots:
    // QTest runs each private slot as a test and calls the slot with the same name plus _data
    // first, to fill the rows that QFETCH reads. The name pairs must therefore stay matched.
    void nw7Characters_data();
    void nw7Characters();
    void nw7Code();
    void itf_data();
    void itf();
    void refused_data();
    void refused();
    void canHold();
};

namespace {

// One output entry per character: '2' gives the wide size and anything else the narrow one, so
// "1122" with sizes 2 and 5 becomes 2, 2, 5, 5.
QList<int> Widths(const QString& digits, int narrow, int wide)
{
    QList<int> out;
    for (const QChar c : digits)
        out.append(c == u'2' ? wide : narrow);
    return out;
}

}  // namespace

void TestRz4Barcode::nw7Characters_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("widths");
    const char* table[][2] = {
        {"0", "1111122"}, {"1", "1111221"}, {"2", "1112112"}, {"3", "2211111"}, {"4", "1121121"},
        {"5", "2111121"}, {"6", "1211112"}, {"7", "1211211"}, {"8", "1221111"}, {"9", "2112111"},
        {"-", "1112211"}, {"$", "1122111"}, {":", "2111212"}, {"/", "2121112"}, {".", "2121211"},
        {"+", "1121212"}, {"A", "1122121"}, {"B", "1212112"}, {"C", "1112122"}, {"D", "1112221"},
    };
    // The character doubles as the row name, so a failure names the character whose widths are
    // wrong.
    for (const auto& row : table)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void TestRz4Barcode::nw7Characters()
{
    QFETCH(QString, character);
    QFETCH(QString, widths);
    const QList<int> expected = Widths(widths, 1, 3);
    // A to D cannot stand as data, so they are tested in the start and stop places instead, where
    // the same pattern must appear at both ends.
    if (Rz4Barcode::IsNw7StartStop(character.front())) {
        // As start and stop around a 0.
        const QList<int> elements = Rz4Barcode::Elements(Rz4Symbology::Nw7, character + u'0' + character, 1, 3);
        // Three characters of 7 elements and 2 gaps make 23. The start is at 0 to 6, a gap at 7,
        // the middle at 8 to 14, a gap at 15 and the stop at 16 to 22. The size is compared first
        // because a failed QCOMPARE returns, which keeps the later positions in range.
        QCOMPARE(elements.size(), 7 * 3 + 2);
        QCOMPARE(elements.mid(0, 7), expected);
        QCOMPARE(elements.mid(16, 7), expected);
        return;
    }
    // Framed by start A and stop B; the character sits between two
    // one-module gaps.
    const QList<int> elements = Rz4Barcode::Elements(Rz4Symbology::Nw7, u'A' + character + u'B', 1, 3);
    QCOMPARE(elements.size(), 7 * 3 + 2);
    QCOMPARE(elements.mid(8, 7), expected);
    QCOMPARE(elements.at(7), 1);
    QCOMPARE(elements.at(15), 1);
}

void TestRz4Barcode::nw7Code()
{
    // Lower-case start and stop letters must encode like capitals. Sizes 2 and 5 show that the
    // gaps follow the narrow width and are not fixed at 1.
    const QList<int> elements = Rz4Barcode::Elements(Rz4Symbology::Nw7, QStringLiteral("a012c"), 2, 5);
    const QString expected = QStringLiteral(
        "1122121"
        "1"
        "1111122"
        "1"
        "1111221"
        "1"
        "1112112"
        "1"
        "1112122");
    QCOMPARE(elements, Widths(expected, 2, 5));
}

void TestRz4Barcode::itf_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("widths");
    // Start 1111, stop 211; a pair interleaves the bars of its first digit
    // with the spaces of its second.
    QTest::newRow("12") << QStringLiteral("12")
                        << QStringLiteral(
                               "1111"
                               "2112111122"
                               "211");
    QTest::newRow("09") << QStringLiteral("09")
                        << QStringLiteral(
                               "1111"
                               "1112212211"
                               "211");
    // 7 is encoded as 07: 11221 for the 0 interleaved with 11122 for the 7 gives 11 11 21 22 12.
    QTest::newRow("odd length gets a leading zero") << QStringLiteral("7")
                                                    << QStringLiteral(
                                                           "1111"
                                                           "1111212212"
                                                           "211");
    QTest::newRow("two pairs") << QStringLiteral("1234")
                               << QStringLiteral(
                                      "1111"
                                      "2112111122"
                                      "2121121112"
                                      "211");
}

void TestRz4Barcode::itf()
{
    QFETCH(QString, data);
    QFETCH(QString, widths);
    QCOMPARE(Rz4Barcode::Elements(Rz4Symbology::Itf, data, 1, 2), Widths(widths, 1, 2));
}

void TestRz4Barcode::refused_data()
{
    QTest::addColumn<int>("symbology");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("narrow");
    QTest::addColumn<int>("wide");
    // The symbology goes into the table as an int and refused() casts it back.
    const int nw7 = static_cast<int>(Rz4Symbology::Nw7);
    const int itf = static_cast<int>(Rz4Symbology::Itf);
    QTest::newRow("NW-7 without start") << nw7 << QStringLiteral("123A") << 1 << 3;
    QTest::newRow("NW-7 without stop") << nw7 << QStringLiteral("A123") << 1 << 3;
    QTest::newRow("NW-7 start inside") << nw7 << QStringLiteral("A1B2A") << 1 << 3;
    QTest::newRow("NW-7 letter inside") << nw7 << QStringLiteral("A1X2A") << 1 << 3;
    // This one letter is both the first and the last character, so checking the two ends alone
    // would let it through.
    QTest::newRow("NW-7 start alone") << nw7 << QStringLiteral("A") << 1 << 3;
    QTest::newRow("ITF empty") << itf << QString() << 1 << 3;
    QTest::newRow("ITF minus sign") << itf << QStringLiteral("-12") << 1 << 3;
    // QChar::isDigit() accepts these full-width digits, so the check has to compare against ASCII
    // 0 to 9.
    QTest::newRow("ITF full-width digit") << itf << QStringLiteral("１２") << 1 << 3;
    QTest::newRow("wide not wider") << itf << QStringLiteral("12") << 2 << 2;
    // Wide 3 is greater than narrow 0, so the comparison of the two widths does not catch this
    // row. Zero needs a check of its own.
    QTest::newRow("no narrow width") << nw7 << QStringLiteral("A1A") << 0 << 3;
}

void TestRz4Barcode::refused()
{
    QFETCH(int, symbology);
    QFETCH(QString, data);
    QFETCH(int, narrow);
    QFETCH(int, wide);
    QVERIFY(Rz4Barcode::Elements(static_cast<Rz4Symbology>(symbology), data, narrow, wide).isEmpty());
}

void TestRz4Barcode::canHold()
{
    // CanHold() judges the data without its frame. That is why "A" is refused below, although
    // Elements() requires such a letter at both ends.
    QVERIFY(Rz4Barcode::CanHold(Rz4Symbology::Nw7, QStringLiteral("0123456789-$:/.+")));
    QVERIFY(!Rz4Barcode::CanHold(Rz4Symbology::Nw7, QStringLiteral("A")));
    QVERIFY(Rz4Barcode::CanHold(Rz4Symbology::Itf, QStringLiteral("0123456789")));
    QVERIFY(!Rz4Barcode::CanHold(Rz4Symbology::Itf, QStringLiteral("1-2")));
    QVERIFY(Rz4Barcode::IsNw7StartStop(u'd'));
    // E is the letter just after the last valid one, D.
    QVERIFY(!Rz4Barcode::IsNw7StartStop(u'E'));
}

QTEST_APPLESS_MAIN(TestRz4Barcode)
#include "tst_rz4barcode.moc"
