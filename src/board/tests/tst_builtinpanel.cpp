/*
 * Checks the built-in panel picture pixel by pixel against fixed coordinates and against the
 * rectangles in BoardLayout, where the live labels, cells and strip are placed. The tests take the
 * picture from BuiltinPanelImage, and the last ones compare it with fresh drawings from
 * RenderBuiltinPanel. Colours are compared exactly, so a changed shade fails just as a shifted
 * edge does. Data-driven tests pair a _data slot, which fills the rows, with the slot of the same
 * name that runs once per row.
 */
#include "BoardLayout.h"
#include "BuiltinPanel.h"

#include <QImage>
#include <QTest>

namespace {

// Some names share a value: outline and signWhite are both pure white, segment and strip the same
// grey. A pixel test therefore proves the colour at a place, not which part of the drawing put it
// there.
const QRgb ground = qRgb(200, 200, 200);
const QRgb outline = qRgb(255, 255, 255);
const QRgb face = qRgb(20, 20, 20);
const QRgb frame = qRgb(150, 150, 150);
const QRgb band = qRgb(0, 0, 0);
const QRgb window = qRgb(30, 30, 30);
const QRgb segment = qRgb(64, 64, 64);
const QRgb note = qRgb(232, 40, 40);
const QRgb signWhite = qRgb(255, 255, 255);
const QRgb strip = qRgb(64, 64, 64);
const QRgb fieldGrey = qRgb(92, 92, 92);
const QRgb bevelLight = qRgb(140, 140, 140);
const QRgb bevelDark = qRgb(44, 44, 44);

// One unlit digit as the device shows it, 13 x 20 pixels.
const char* const eight[20] = {
    ".............", "...#######...", "....#####....", "..#.......#..", "..##.....##..",
    "..##.....##..", "..##.....##..", "..##.....##..", "..#.......#..", "...#######...",
    "...#######...", "..#.......#..", "..##.....##..", "..##.....##..", "..##.....##..",
    "..##.....##..", "..#.......#..", "....#####....", "...#######...", ".............",
};

QString describe(QRgb c)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// QRect's right() and bottom() are the last pixels inside, hence the <= in both loops. The area
// must lie within the image, since pixel() is not valid outside it.
int countColour(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour)
                ++count;
    return count;
}

}  // namespace

class TestBuiltinPanel : public QObject {
    Q_OBJECT

private slots:
    void hasTheBoardsSize();
    void structuralPixel_data();
    void structuralPixel();
    void cellFramesSitAroundTheLiveCells_data();
    void cellFramesSitAroundTheLiveCells();
    void labelBandsAreBlankBlack();
    void cellsShowUnlitEights_data();
    void cellsShowUnlitEights();
    void stripAreaIsPlainUnderItsCorners();
    void noteIsRedAndOnlyUnderTheGrid();
    void headingsAreLetteredLeftOfTheGrid();
    void drawingIsRepeatable();
    void madeOnceAndShared();
    void callerCannotSpoilTheSharedPicture();
};

void TestBuiltinPanel::hasTheBoardsSize()
{
    const QImage panel = BuiltinPanelImage();
    QCOMPARE(panel.size(), QSize(621, 267));
    QCOMPARE(panel.format(), QImage::Format_RGB32);
}

void TestBuiltinPanel::structuralPixel_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("expected");

    QTest::newRow("ground, top left") << QPoint(0, 0) << ground;
    // The picture is 621 x 267, so its last pixel is (620, 266). The outline keeps the same margin
    // on all sides: 3 at the left and top, 620 - 3 = 617 at the right and 266 - 3 = 263 at the
    // bottom.
    QTest::newRow("ground, bottom right") << QPoint(620, 266) << ground;
    QTest::newRow("ground, left margin") << QPoint(2, 133) << ground;
    QTest::newRow("ground, right margin") << QPoint(618, 133) << ground;
    // Rounded: the square corner of the outline stays ground, the arc's ends are white.
    QTest::newRow("outline corner cut") << QPoint(3, 3) << ground;
    QTest::newRow("outline corner cut bottom right") << QPoint(617, 263) << ground;
    QTest::newRow("outline arc start, left") << QPoint(3, 13) << outline;
    QTest::newRow("outline arc start, top") << QPoint(13, 3) << outline;
    QTest::newRow("outline top") << QPoint(300, 3) << outline;
    QTest::newRow("outline top, inner pixel") << QPoint(300, 4) << outline;
    QTest::newRow("outline bottom") << QPoint(300, 263) << outline;
    QTest::newRow("outline left") << QPoint(3, 133) << outline;
    QTest::newRow("outline right") << QPoint(617, 133) << outline;
    // Down column 300 these rows pin each layer of the edge: white at y 3 and 4, black at 5, face
    // from 6. A shift of one pixel breaks at least one of them.
    QTest::newRow("rim shade inside outline") << QPoint(300, 5) << qRgb(0, 0, 0);
    QTest::newRow("face below rim") << QPoint(300, 6) << face;
    QTest::newRow("face right of field") << QPoint(590, 50) << face;
    QTest::newRow("face between field and grid") << QPoint(300, 115) << face;
    QTest::newRow("face left of grid") << QPoint(47, 150) << face;
    QTest::newRow("face right of grid") << QPoint(597, 150) << face;
    QTest::newRow("face above grid") << QPoint(300, 121) << face;

    QTest::newRow("sign body") << QPoint(18, 40) << signWhite;
    QTest::newRow("sign body, low") << QPoint(18, 72) << signWhite;
    QTest::newRow("sign near tip") << QPoint(100, 53) << signWhite;
    // Together with the row above this brackets the tip: on row 53 it ends somewhere after x 100
    // and before x 106.
    QTest::newRow("past the sign's tip") << QPoint(106, 53) << face;
    QTest::newRow("above the sign") << QPoint(50, 29) << face;

    QTest::newRow("field") << QPoint(113, 50) << fieldGrey;
    QTest::newRow("field, below strip") << QPoint(300, 85) << fieldGrey;
    // The field is lit at left and top and dark at right and bottom, so it looks raised; the well
    // reverses this and looks sunken. The well's bevel sits 7 pixels inside the field's on every
    // side: 117 - 110, 24 - 17, 557 - 550 and 88 - 81.
    QTest::newRow("field bevel, left") << QPoint(110, 50) << bevelLight;
    QTest::newRow("field bevel, top") << QPoint(300, 17) << bevelLight;
    QTest::newRow("field bevel, right") << QPoint(557, 50) << bevelDark;
    QTest::newRow("field bevel, bottom") << QPoint(300, 88) << bevelDark;
    QTest::newRow("strip well, left") << QPoint(117, 50) << bevelDark;
    QTest::newRow("strip well, top") << QPoint(300, 24) << bevelDark;
    QTest::newRow("strip well, right") << QPoint(550, 50) << bevelLight;
    QTest::newRow("strip well, bottom") << QPoint(300, 81) << bevelLight;
}

void TestBuiltinPanel::structuralPixel()
{
    QFETCH(QPoint, at);
    QFETCH(QRgb, expected);
    const QRgb actual = BuiltinPanelImage().pixel(at);
    QVERIFY2(actual == expected, qPrintable(describe(actual) + QStringLiteral(" instead of ") + describe(expected)));
}

void TestBuiltinPanel::cellFramesSitAroundTheLiveCells_data()
{
    QTest::addColumn<int>("cell");
    // The first and last cell of each run of ten.
    for (int n : {1, 10, 11, 20, 21, 30})
        QTest::newRow(qPrintable(QStringLiteral("Degit(%1)").arg(n))) << n;
}

void TestBuiltinPanel::cellFramesSitAroundTheLiveCells()
{
    QFETCH(int, cell);
    const QImage panel = BuiltinPanelImage();
    const QRect label = BoardLayout::ticketLabel(cell);
    const QRect digits = BoardLayout::fareCell(cell);

    // The frame is the pixel ring just outside label and cell together...
    for (int y = label.top() - 1; y <= digits.bottom() + 1; ++y) {
        QCOMPARE(panel.pixel(label.left() - 1, y), frame);
        QCOMPARE(panel.pixel(label.right() + 1, y), frame);
    }
    for (int x = label.left() - 1; x <= label.right() + 1; ++x) {
        QCOMPARE(panel.pixel(x, label.top() - 1), frame);
        QCOMPARE(panel.pixel(x, digits.bottom() + 1), frame);
    }
    // ...and nothing of it reaches inside, where the live label and cell lie.
    QCOMPARE(panel.pixel(label.topLeft()), band);
    QCOMPARE(panel.pixel(label.topRight()), band);
    QCOMPARE(panel.pixel(digits.bottomLeft()), window);
    QCOMPARE(panel.pixel(digits.bottomRight()), window);
}

void TestBuiltinPanel::labelBandsAreBlankBlack()
{
    // The live labels have no background of their own: whatever the picture
    // shows here shows through behind the ticket numbers.
    const QImage panel = BuiltinPanelImage();
    for (int n = 1; n <= kCellCount; ++n) {
        const QRect label = BoardLayout::ticketLabel(n);
        // Reaches from the label's top to the pixel row just above the fare cell, so a gap between
        // label and cell has to be black too.
        const QRect area(label.topLeft(), QPoint(label.right(), BoardLayout::fareCell(n).top() - 1));
        QVERIFY2(countColour(panel, area, band) == area.width() * area.height(),
                 qPrintable(QStringLiteral("label band %1 is not plain black").arg(n)));
    }
}

void TestBuiltinPanel::cellsShowUnlitEights_data()
{
    QTest::addColumn<int>("cell");
    for (int n = 1; n <= kCellCount; ++n)
        QTest::newRow(qPrintable(QStringLiteral("Degit(%1)").arg(n))) << n;
}

void TestBuiltinPanel::cellsShowUnlitEights()
{
    QFETCH(int, cell);
    const QImage panel = BuiltinPanelImage();
    const QRect digits = BoardLayout::fareCell(cell);
    // The loops and the pattern below rely on this size: four digits of 13 pixels make 52, and the
    // pattern has 20 rows.
    QCOMPARE(digits.size(), QSize(52, 20));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 52; ++x) {
            // x % 13 repeats the one pattern across the four digits. At x 16, y 1 it reads column
            // 3 of row 1, a '#', so the second digit must show the segment colour there.
            const QRgb expected = eight[y][x % 13] == '#' ? segment : window;
            const QRgb actual = panel.pixel(digits.left() + x, digits.top() + y);
            QVERIFY2(actual == expected,
                     qPrintable(QStringLiteral("pixel %1,%2 of the cell is %3").arg(x).arg(y).arg(describe(actual))));
        }
    }
}

void TestBuiltinPanel::stripAreaIsPlainUnderItsCorners()
{
    // The strip covers this area; its corners carry no dot, so a strip shifted
    // by a pixel would show the well's bevel instead.
    const QImage panel = BuiltinPanelImage();
    const QRect area = BoardLayout::stopNameStrip;
    QCOMPARE(panel.pixel(area.topLeft()), strip);
    QCOMPARE(panel.pixel(area.topRight()), strip);
    QCOMPARE(panel.pixel(area.bottomLeft()), strip);
    QCOMPARE(panel.pixel(area.bottomRight()), strip);
}

void TestBuiltinPanel::noteIsRedAndOnlyUnderTheGrid()
{
    const QImage panel = BuiltinPanelImage();
    const QRect below(BoardLayout::columnLeft[0], 240, 596 - BoardLayout::columnLeft[0], 20);
    const int inBand = countColour(panel, below, note);
    // The minimum matters because the comparison after it would also hold with no red at all, 0
    // against 0.
    QVERIFY2(inBand > 200, qPrintable(QStringLiteral("only %1 red pixels under the grid").arg(inBand)));
    // Equal counts for the band and the whole picture mean that no note-coloured pixel lies
    // outside the band.
    QCOMPARE(countColour(panel, panel.rect(), note), inBand);
}

void TestBuiltinPanel::headingsAreLetteredLeftOfTheGrid()
{
    const QImage panel = BuiltinPanelImage();
    // Starting at x 8 keeps the white outline at x 3 out of the count, and a width of 40 ends the
    // area at x 47. Only pure white pixels count, so softened edges of letters do not, and the
    // thresholds are minimums rather than exact figures.
    const QRect heading(8, BoardLayout::labelTop[0], 40, BoardLayout::labelHeight);
    const QRect fareWord(8, 150, 40, 76);
    QVERIFY(countColour(panel, heading, qRgb(255, 255, 255)) > 30);
    QVERIFY(countColour(panel, fareWord, qRgb(255, 255, 255)) > 100);
    // Nothing of the lettering touches the grid's left frame.
    for (int y = BoardLayout::labelTop[0] - 1; y <= BoardLayout::cellTop[2] + BoardLayout::cellHeight; ++y)
        QCOMPARE(panel.pixel(BoardLayout::columnLeft[0] - 1, y), frame);
}

void TestBuiltinPanel::drawingIsRepeatable()
{
    const QImage first = RenderBuiltinPanel();
    const QImage second = RenderBuiltinPanel();
    // Different cache keys show that two separate images were made, so the equality after it
    // compares pixels and not one shared buffer with itself.
    QVERIFY(first.cacheKey() != second.cacheKey());
    QVERIFY(first == second);
    // The picture the build kept is the drawing's.
    QVERIFY(BuiltinPanelImage() == first);
}

void TestBuiltinPanel::madeOnceAndShared()
{
    // Copies of a QImage keep its cache key while they share data, so equal keys mean that the
    // second call did not draw again.
    QCOMPARE(BuiltinPanelImage().cacheKey(), BuiltinPanelImage().cacheKey());
}

void TestBuiltinPanel::callerCannotSpoilTheSharedPicture()
{
    QImage copy = BuiltinPanelImage();
    // Writing detaches the copy from the shared data first. The checks below would fail if the red
    // reached the picture later callers receive.
    copy.fill(Qt::red);
    const QImage again = BuiltinPanelImage();
    QCOMPARE(again.pixel(0, 0), ground);
    QVERIFY(again == RenderBuiltinPanel());
}

// Supplies main() with the application object. The moc include after it is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestBuiltinPanel)
#include "tst_builtinpanel.moc"
