/*
 * Table-driven checks of how a station name becomes cells on a strip. A name is encoded to code
 * page 932 and cut into cells of at most two bytes, the cell count decides positions, pitch, strip
 * width and scrolling, and each cell's text then decides the characters drawn and the typeface.
 * The tests call the layout, cutting and face functions directly and share no state, so they can
 * run in any order. Expected values are literal pixels and codes, so a change to the layout
 * arithmetic or to a code boundary shows up as a failing named row.
 */
#include "ChimeiCells.h"
#include "ChimeiFaces.h"
#include "ChimeiLayout.h"
#include "Cp932.h"

#include <QTest>

// Qt Test pairs each slot with the slot of the same name ending in _data, runs that one first, and
// then calls the test once per row. Renaming one of a pair without the other breaks the link, and
// QFETCH then finds no data.
class TestChimeiLayout : public QObject {
    Q_OBJECT
private slots:
    void layoutTable_data();
    void layoutTable();
    void cells_data();
    void cells();
    void loneLeadByteIsACellOfItsOwn();
    void cellText_data();
    void cellText();
    void horizontalForms_data();
    void horizontalForms();
    void leadCode_data();
    void leadCode();
    void nameFace_data();
    void nameFace();
    void prefixFaces_data();
    void prefixFaces();
};

// A cell is 54 pixels wide and the shortest strip is 432, which is eight cells. A prefix adds two
// cells to the count, but only when the name has at least one. Up to eight cells are spread over
// the 432 pixels. From nine on, the pitch is 54, the strip grows to 54 times the count, and it
// scrolls.
void TestChimeiLayout::layoutTable_data()
{
    QTest::addColumn<int>("nameCells");
    QTest::addColumn<bool>("prefix");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("stripWidth");
    QTest::addColumn<int>("cells");
    QTest::addColumn<bool>("scrolls");

    QTest::newRow("empty") << 0 << false << 0 << 0 << 432 << 0 << false;
    QTest::newRow("empty, prefix not counted") << 0 << true << 0 << 0 << 432 << 0 << false;
    // A single name cell has no neighbour, so its pitch is 0 and only its start matters.
    QTest::newRow("c1") << 1 << false << 188 << 0 << 432 << 1 << false;
    QTest::newRow("c1, prefix") << 1 << true << 242 << 0 << 432 << 3 << false;
    QTest::newRow("c2") << 2 << false << 135 << 108 << 432 << 2 << false;
    QTest::newRow("c2, prefix") << 2 << true << 188 << 108 << 432 << 4 << false;
    QTest::newRow("c3") << 3 << false << 81 << 108 << 432 << 3 << false;
    // With a prefix, first is where the name starts, to the right of the prefix. Here the three
    // cells start at 162, 243 and 324, and the last one ends at 378, inside the strip.
    QTest::newRow("c3, prefix") << 3 << true << 162 << 81 << 432 << 5 << false;
    QTest::newRow("c4") << 4 << false << 67 << 81 << 432 << 4 << false;
    QTest::newRow("c4, prefix") << 4 << true << 135 << 72 << 432 << 6 << false;
    QTest::newRow("c5") << 5 << false << 27 << 81 << 432 << 5 << false;
    QTest::newRow("c5, prefix") << 5 << true << 135 << 54 << 432 << 7 << false;
    QTest::newRow("c6") << 6 << false << 21 << 66 << 432 << 6 << false;
    // This is the last case that stands still with a prefix: 108 pixels for the prefix plus 6 * 54
    // for the name is exactly 432.
    QTest::newRow("c6, prefix: eight cells fit") << 6 << true << 108 << 54 << 432 << 8 << false;
    QTest::newRow("c7") << 7 << false << 18 << 57 << 432 << 7 << false;
    // The same seven cells stand still without a prefix in the row above. The prefix makes them
    // nine, and 9 * 54 = 486 no longer fits.
    QTest::newRow("c7, prefix: nine cells scroll") << 7 << true << 108 << 54 << 486 << 9 << true;
    QTest::newRow("c8 fills the strip") << 8 << false << 0 << 54 << 432 << 8 << false;
    QTest::newRow("c8, prefix") << 8 << true << 108 << 54 << 540 << 10 << true;
    QTest::newRow("c9") << 9 << false << 0 << 54 << 486 << 9 << true;
    QTest::newRow("c20") << 20 << false << 0 << 54 << 1080 << 20 << true;
    QTest::newRow("c20, prefix") << 20 << true << 108 << 54 << 1188 << 22 << true;
    QTest::newRow("c300") << 300 << false << 0 << 54 << 16200 << 300 << true;
    // A count below zero must give the same result as zero, with the prefix ignored as well.
    QTest::newRow("negative count as empty") << -3 << true << 0 << 0 << 432 << 0 << false;
}

void TestChimeiLayout::layoutTable()
{
    QFETCH(int, nameCells);
    QFETCH(bool, prefix);
    const ChimeiLayout layout = ChimeiLayout::For(nameCells, prefix);
    // QTEST compares with the current row's column of that name, so each string must match an
    // addColumn call exactly.
    QTEST(layout.first, "first");
    QTEST(layout.pitch, "pitch");
    QTEST(layout.stripWidth, "stripWidth");
    QTEST(layout.cellCount, "cells");
    QTEST(layout.Scrolls(), "scrolls");
}

void TestChimeiLayout::cells_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("cells");
    // Splitting on the bar keeps the rows readable, but it means no expected cell in this table
    // can itself contain a bar.
    const auto list = [](const char* text) { return QString::fromUtf8(text).split(u'|'); };
    QTest::newRow("full-width") << QStringLiteral("本町") << list("本|町");
    // The cut goes by bytes. The digit is one byte and the next byte opens a kanji, so the digit
    // gets a cell to itself instead of taking half of the kanji.
    QTest::newRow("odd run between kanji") << QStringLiteral("本町3丁目") << list("本|町|3|丁|目");
    QTest::newRow("half-width kana alone") << QStringLiteral("梅ｹ丘小学校前") << list("梅|ｹ|丘|小|学|校|前");
    // Three single bytes give one full pair and one left over: NT, then T alone before the kanji.
    QTest::newRow("run of three") << QStringLiteral("NTT西日本前") << list("NT|T|西|日|本|前");
    QTest::newRow("even runs are the byte pairs") << QStringLiteral("JR本町AB") << list("JR|本|町|AB");
    QTest::newRow("one half-width") << QStringLiteral("A") << list("A");
    QTest::newRow("ends on an odd run") << QStringLiteral("駅ABC") << list("駅|AB|C");
    QTest::newRow("half-width kana pair") << QStringLiteral("ｱｲｳ") << list("ｱｲ|ｳ");
    QTest::newRow("space and comma") << QStringLiteral("A, B") << list("A,| B");
    // The expected list is built directly here, because splitting an empty string would give one
    // empty cell instead of none.
    QTest::newRow("empty") << QString() << QStringList();
}

void TestChimeiLayout::cells()
{
    QFETCH(QString, name);
    QStringList cells;
    // Each cell is decoded on its own, so a cut through the middle of a two-byte character could
    // not come back as the expected text.
    for (const QByteArray& cell : ChimeiCells::Cut(Cp932::Encode(name)))
        cells << Cp932::Decode(cell);
    QTEST(cells, "cells");
}

void TestChimeiLayout::loneLeadByteIsACellOfItsOwn()
{
    // Not made by the conversion, but a cut never reaches past the bytes.
    const QList<QByteArray> cells = ChimeiCells::Cut(QByteArrayLiteral("A\x82"));
    QCOMPARE(cells, (QList<QByteArray>{QByteArrayLiteral("A"), QByteArrayLiteral("\x82")}));
}

void TestChimeiLayout::cellText_data()
{
    QTest::addColumn<QString>("pair");
    QTest::addColumn<QString>("text");
    QTest::newRow("kanji") << QStringLiteral("駅") << QStringLiteral("駅");
    QTest::newRow("two single bytes") << QStringLiteral("AB") << QStringLiteral("AB");
    // U+FFFD is what decoding leaves for a byte that is no character by itself. The cell text
    // shows a middle dot in its place and keeps the readable half.
    QTest::newRow("half a character") << QStringLiteral("A\uFFFD") << QStringLiteral("A・");
    QTest::newRow("trail half") << QStringLiteral("\uFFFDB") << QStringLiteral("・B");
}

void TestChimeiLayout::cellText()
{
    QFETCH(QString, pair);
    QTEST(ChimeiFaces::CellText(pair), "text");
}

void TestChimeiLayout::horizontalForms_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("drawn");
    QTest::newRow("丨") << QStringLiteral("丨") << QStringLiteral("ー");
    QTest::newRow("｜") << QStringLiteral("｜") << QStringLiteral("－");
    QTest::newRow("↓") << QStringLiteral("↓") << QStringLiteral("→");
    QTest::newRow("↑") << QStringLiteral("↑") << QStringLiteral("←");
    QTest::newRow("other arrows stay") << QStringLiteral("→") << QStringLiteral("→");
    // The replacement looks at the cell as a whole, so a bar that shares its cell with another
    // character is left alone.
    QTest::newRow("only the whole cell") << QStringLiteral("|A") << QStringLiteral("|A");
    QTest::newRow("half-width bar stays") << QStringLiteral("|") << QStringLiteral("|");
    QTest::newRow("kanji") << QStringLiteral("駅") << QStringLiteral("駅");
}

void TestChimeiLayout::horizontalForms()
{
    QFETCH(QString, cell);
    QTEST(ChimeiFaces::HorizontalForm(cell), "drawn");
}

// Codes are signed 16-bit values, so two-byte characters come out negative: 0x889F is -30561.
// Single bytes stay positive, even 0xB1, which is 177 and is not sign-extended.
void TestChimeiLayout::leadCode_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("code");
    QTest::newRow("亜") << QStringLiteral("亜") << int(qint16(0x889F));
    QTest::newRow("駅") << QStringLiteral("駅") << int(qint16(0x8977));
    QTest::newRow("バ") << QStringLiteral("バ") << int(qint16(0x836F));
    QTest::newRow("Ａ") << QStringLiteral("Ａ") << int(qint16(0x8260));
    QTest::newRow("丨 (extension kanji)") << QStringLiteral("丨") << int(qint16(0xFA68));
    QTest::newRow("A") << QStringLiteral("A") << 0x41;
    QTest::newRow("AB: the first character") << QStringLiteral("AB") << 0x41;
    QTest::newRow("half-width kana") << QStringLiteral("ｱ") << 0xB1;
    // A character the code page lacks is encoded as a question mark, 0x3F.
    QTest::newRow("not in code page 932") << QStringLiteral("😀") << 0x3F;
}

void TestChimeiLayout::leadCode()
{
    QFETCH(QString, cell);
    QTEST(int(ChimeiFaces::LeadCode(cell)), "code");
}

// The signed codes explain the less obvious rows. In mode 2, バ is -31889 and lies below 亜 at
// -30561, while a single-byte A is 65 and lies above it, so A falls on the kanji side. Mode 3 is
// the reverse of mode 2. In mode 4 only full-width ０ to ｚ are gothic, and the rows on either side
// of that range pin its ends. Modes outside 1 to 4 give gothic.
void TestChimeiLayout::nameFace_data()
{
    QTest::addColumn<int>("fontMode");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("mincho");

    struct Case {
        const char* name;
        int mode;
        QString cell;
        bool mincho;
    };
    const Case cases[] = {
        {"0 kanji", 0, QStringLiteral("駅"), false},
        {"0 kana", 0, QStringLiteral("バ"), false},
        {"1 kanji", 1, QStringLiteral("駅"), true},
        {"1 single byte", 1, QStringLiteral("A"), true},
        {"2 kanji", 2, QStringLiteral("駅"), false},
        {"2 katakana", 2, QStringLiteral("バ"), true},
        {"2 first kanji", 2, QStringLiteral("亜"), false},
        {"2 hiragana", 2, QStringLiteral("ゐ"), true},
        {"2 symbol", 2, QStringLiteral("◯"), true},
        {"2 single byte with kanji", 2, QStringLiteral("A"), false},
        {"2 half-width kana with kanji", 2, QStringLiteral("ｱ"), false},
        {"3 kanji", 3, QStringLiteral("駅"), true},
        {"3 katakana", 3, QStringLiteral("バ"), false},
        {"3 single byte", 3, QStringLiteral("A"), true},
        {"4 full-width A", 4, QStringLiteral("Ａ"), false},
        {"4 full-width zero", 4, QStringLiteral("０"), false},
        {"4 full-width small z", 4, QStringLiteral("ｚ"), false},
        {"4 just below zero", 4, QStringLiteral("◯"), true},
        {"4 just above small z", 4, QStringLiteral("ぁ"), true},
        {"4 single-byte A", 4, QStringLiteral("A"), true},
        {"4 kanji", 4, QStringLiteral("駅"), true},
        {"5 like 0", 5, QStringLiteral("バ"), false},
        {"-1 like 0", -1, QStringLiteral("バ"), false},
    };
    for (const Case& c : cases)
        QTest::newRow(c.name) << c.mode << c.cell << c.mincho;
}

void TestChimeiLayout::nameFace()
{
    QFETCH(int, fontMode);
    QFETCH(QString, cell);
    QFETCH(bool, mincho);
    QCOMPARE(ChimeiFaces::NameFace(fontMode, cell), mincho ? GlyphFace::Mincho : GlyphFace::Gothic);
}

// The two parts of the prefix choose their faces separately. Modes 1 and 3 are the mixed ones and
// mirror each other, and values outside 1 to 3 fall back to gothic for both.
void TestChimeiLayout::prefixFaces_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("tsugiMincho");
    QTest::addColumn<bool>("haMincho");
    QTest::newRow("0 all gothic") << 0 << false << false;
    QTest::newRow("1 only は mincho") << 1 << false << true;
    QTest::newRow("2 all mincho") << 2 << true << true;
    QTest::newRow("3 only は gothic") << 3 << true << false;
    QTest::newRow("4 gothic") << 4 << false << false;
    QTest::newRow("-1 gothic") << -1 << false << false;
}

void TestChimeiLayout::prefixFaces()
{
    QFETCH(int, mode);
    QFETCH(bool, tsugiMincho);
    QFETCH(bool, haMincho);
    QCOMPARE(ChimeiFaces::TsugiFace(mode), tsugiMincho ? GlyphFace::Mincho : GlyphFace::Gothic);
    QCOMPARE(ChimeiFaces::HaFace(mode), haMincho ? GlyphFace::Mincho : GlyphFace::Gothic);
}

// This main creates no application object, which is enough for plain functions. A test that needs
// widgets or timers would need a different one.
QTEST_APPLESS_MAIN(TestChimeiLayout)
#include "tst_chimeictl_layout.moc"
