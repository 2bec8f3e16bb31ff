/*
 * Paints the whole board face into a fresh image: ground and rounded face first, then the bezel of
 * the stop-name strip, the arrow sign, the fare grid with its unlit digits, the headings, the
 * maker's mark and the note. The helpers share one painter and draw over each other, so their
 * order matters, and each sets the pen, font and render hints it depends on. The strip, labels and
 * cells take their places from BoardLayout, which also places the live widgets, so a change there
 * moves both together.
 */
#include "BuiltinPanel.h"

#include "BoardLayout.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace {

using namespace BoardLayout;

const QColor groundColor(200, 200, 200);
const QColor outlineColor(255, 255, 255);
const QColor faceColor(20, 20, 20);
const QColor rimShadeColor(0, 0, 0);
const QColor seamDarkColor(0, 0, 0);
const QColor seamLightColor(44, 44, 44);
const QColor fieldColor(92, 92, 92);
const QColor fieldLightColor(140, 140, 140);
const QColor fieldDarkColor(44, 44, 44);
const QColor stripColor(64, 64, 64);
const QColor stripDotColor(72, 72, 72);
const QColor signColor(255, 255, 255);
const QColor signLetterColor(0, 0, 0);
const QColor frameColor(150, 150, 150);
const QColor labelBandColor(0, 0, 0);
const QColor cellWindowColor(30, 30, 30);
const QColor segmentColor(64, 64, 64);
const QColor headingColor(255, 255, 255);
const QColor noteColor(232, 40, 40);
const QColor makerMarkColor(110, 110, 110);

// The seam's two rows, 104 and 105, lie between the strip's bezel, which ends at row 88, and the
// first label row at 123.
constexpr int seamTop = 104;
constexpr int fieldMargin = 8;
// One past the last column of the grid: 543 + 52 = 595.
constexpr int gridRight = columnLeft[columnCount - 1] + cellWidth;
// Two pixels below the last fare row: 218 + 20 + 2 = 240, which leaves 20 rows down to noteBottom
// for the note and the maker's mark.
constexpr int noteTop = cellTop[rowCount - 1] + cellHeight + 2;
constexpr int noteBottom = 260;

// One unlit digit of a 13 x 20 cell slot, drawn as our own seven segments:
// two-pixel strokes with tapered ends, so the segments part at the corners as
// on a real LED.
constexpr const char* unlitDigit[cellHeight] = {
    ".............", "...#######...", "....#####....", "..#.......#..", "..##.....##..",
    "..##.....##..", "..##.....##..", "..##.....##..", "..#.......#..", "...#######...",
    "...#######...", "..#.......#..", "..##.....##..", "..##.....##..", "..##.....##..",
    "..##.....##..", "..#.......#..", "....#####....", "...#######...", ".............",
};
constexpr int digitWidth = 13;
// 52 / 13 = 4 digits fill a cell exactly; with a cell width that is no multiple of 13 the division
// would leave a strip without segments at the right.
constexpr int digitsPerCell = cellWidth / digitWidth;

// Sizes are in pixels, not points, so the lettering does not grow or shrink with the screen's
// resolution. Callers set the painter's TextAntialiasing hint to agree with `smooth`.
QFont letterFont(const QString& family, int pixelSize, bool bold, bool smooth)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(smooth ? QFont::PreferAntialias : QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Three rounded rectangles are laid on top of each other, and what the next one leaves uncovered
// becomes a border: two pixels of outline, then one of shade. Each radius shrinks by as much as
// the inset grows (3 + 10, 5 + 8 and 6 + 7 are all 13), which keeps the corners concentric. The
// pen is off because it would add a line around each shape.
void drawBoard(QPainter& p)
{
    p.fillRect(0, 0, boardWidth, boardHeight, groundColor);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(outlineColor);
    p.drawRoundedRect(QRectF(3, 3, boardWidth - 6, boardHeight - 6), 10, 10);
    p.setBrush(rimShadeColor);
    p.drawRoundedRect(QRectF(5, 5, boardWidth - 10, boardHeight - 10), 8, 8);
    p.setBrush(faceColor);
    p.drawRoundedRect(QRectF(6, 6, boardWidth - 12, boardHeight - 12), 7, 7);
    p.setRenderHint(QPainter::Antialiasing, false);

    // The seam between the stop-name module and the fare module.
    p.fillRect(6, seamTop, boardWidth - 12, 1, seamDarkColor);
    p.fillRect(6, seamTop + 1, boardWidth - 12, 1, seamLightColor);
}

// A raised grey bezel with the strip's window recessed into it.
void drawStripField(QPainter& p)
{
    // Eight pixels on every side of the strip: the field starts at (110, 17) and is 448 x 72.
    // Light top and left edges with dark bottom and right ones make it look raised.
    const QRect field = stopNameStrip.adjusted(-fieldMargin, -fieldMargin, fieldMargin, fieldMargin);
    p.fillRect(field, fieldColor);
    p.fillRect(field.left(), field.top(), field.width(), 1, fieldLightColor);
    p.fillRect(field.left(), field.top(), 1, field.height(), fieldLightColor);
    p.fillRect(field.left(), field.bottom(), field.width(), 1, fieldDarkColor);
    p.fillRect(field.right(), field.top() + 1, 1, field.height() - 1, fieldDarkColor);

    // One pixel outside the strip the shading is reversed, dark at the top and left, so the window
    // looks sunk into the bezel.
    const QRect well = stopNameStrip.adjusted(-1, -1, 1, 1);
    p.fillRect(well.left(), well.top(), well.width(), 1, fieldDarkColor);
    p.fillRect(well.left(), well.top(), 1, well.height(), fieldDarkColor);
    p.fillRect(well.left() + 1, well.bottom(), well.width() - 1, 1, fieldLightColor);
    p.fillRect(well.right(), well.top() + 1, 1, well.height() - 1, fieldLightColor);

    // The strip covers this; the faint dots show the matrix when the picture
    // is seen alone.
    p.fillRect(stopNameStrip, stripColor);
    // Dots of 2 x 2 pixels, one every 3; the `+ 1` in both conditions keeps the whole dot inside
    // the strip. Across, 432 / 3 gives 144 dots, the last at x = 547.
    for (int y = stopNameStrip.top() + 2; y + 1 <= stopNameStrip.bottom(); y += 3)
        for (int x = stopNameStrip.left(); x + 1 <= stopNameStrip.right(); x += 3)
            p.fillRect(x, y, 2, 2, stripDotColor);
}

void drawNextSign(QPainter& p)
{
    // With the strip at rows 25 to 80 the sign covers rows 31 to 75 and its tip is at 53.5. The
    // path uses bottom + 1 because its edges run between pixels, while QRect::bottom() names the
    // last row inside.
    const int top = stopNameStrip.top() + 6;
    const int bottom = stopNameStrip.bottom() - 5;
    const qreal middle = (top + bottom + 1) / 2.0;
    constexpr qreal left = 14;
    constexpr qreal corner = 3;
    QPainterPath arrow;
    arrow.moveTo(left + corner, top);
    arrow.lineTo(86, top);
    arrow.lineTo(104, middle);
    arrow.lineTo(86, bottom + 1);
    arrow.lineTo(left + corner, bottom + 1);
    // Qt counts angles counterclockwise from three o'clock, so 270 with a sweep of -90 goes from
    // the bottom of the circle to its left side, and the second arc goes on from the left to the
    // top, where the path began.
    arrow.arcTo(QRectF(left, bottom + 1 - 2 * corner, 2 * corner, 2 * corner), 270, -90);
    arrow.lineTo(left, top + corner);
    arrow.arcTo(QRectF(left, top, 2 * corner, 2 * corner), 180, -90);
    arrow.closeSubpath();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillPath(arrow, signColor);
    p.setRenderHint(QPainter::Antialiasing, false);

    p.setFont(letterFont(QStringLiteral("IPAGothic"), 26, true, true));
    p.setPen(signLetterColor);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // The text is centred at x = 54, a little left of the arrow's own middle of 59, away from the
    // narrowing tip.
    p.drawText(QRect(14, top, 80, bottom - top + 1), Qt::AlignCenter, QStringLiteral("次は"));
}

// Stamps the digit pattern pixel by pixel at offsets 0, 13, 26 and 39. The cell must have the
// layout's size, since the pattern is not scaled.
void drawUnlitCell(QPainter& p, const QRect& cell)
{
    p.fillRect(cell, cellWindowColor);
    for (int d = 0; d < digitsPerCell; ++d)
        for (int y = 0; y < cellHeight; ++y)
            for (int x = 0; x < digitWidth; ++x)
                if (unlitDigit[y][x] == '#')
                    p.fillRect(cell.left() + d * digitWidth + x, cell.top() + y, 1, 1, segmentColor);
}

void drawCellFrames(QPainter& p)
{
    // The whole grid is filled with the frame colour first, and the bands and cells then cover all
    // but the lines. This counts on label 1 being the top left corner and the last cell the bottom
    // right one. Columns are not evenly spaced, so the lines between them vary: 2 pixels after the
    // first column, 5 before the last.
    const QRect grid = ticketLabel(1).united(fareCell(kCellCount)).adjusted(-1, -1, 1, 1);
    p.fillRect(grid, frameColor);
    for (int n = 1; n <= kCellCount; ++n) {
        const QRect label = ticketLabel(n);
        const QRect cell = fareCell(n);
        // The band reaches down to the cell where a row leaves a gap between them.
        p.fillRect(QRect(label.topLeft(), QPoint(label.right(), cell.top() - 1)), labelBandColor);
        drawUnlitCell(p, cell);
    }
}

void drawHeadings(QPainter& p)
{
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setPen(headingColor);
    p.setFont(letterFont(QStringLiteral("IPAGothic"), 12, false, false));
    p.drawText(QRect(8, labelTop[0], columnLeft[0] - 9, labelHeight), Qt::AlignCenter, QStringLiteral("整理券"));

    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Centred down the fare rows, below the heading.
    p.setFont(letterFont(QStringLiteral("IPAGothic"), 28, false, true));
    // Both characters get the 40 pixels from x = 8 up to the grid's frame at x = 48. Their
    // rectangles together span rows 150 to 225, centred on the fare rows, which run from 139 to
    // 237.
    const int left = 8;
    const int width = columnLeft[0] - 1 - left;
    p.drawText(QRect(left, 150, width, 34), Qt::AlignCenter, QStringLiteral("運"));
    p.drawText(QRect(left, 192, width, 34), Qt::AlignCenter, QStringLiteral("賃"));
}

// A maker's plate, as real units carry one in a corner of the face.
void drawMakerMark(QPainter& p)
{
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(makerMarkColor);
    QFont font = letterFont(QStringLiteral("IPAPGothic"), 9, true, true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    p.setFont(font);
    // Right-aligned to the grid's edge, in the same 20 rows as the note. The note is centred over
    // the full grid width and, at about 238 pixels, ends well before this rectangle begins at x =
    // 535.
    p.drawText(QRect(gridRight - 60, noteTop, 60, noteBottom - noteTop), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("KARUTEO"));
}

void drawNote(QPainter& p)
{
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setPen(noteColor);
    p.setFont(letterFont(QStringLiteral("IPAGothic"), 14, false, false));
    p.drawText(QRect(columnLeft[0], noteTop, gridRight - columnLeft[0], noteBottom - noteTop), Qt::AlignCenter,
               QStringLiteral("小児運賃は半額（10円未満切り上げ）"));
}

}  // namespace

// A new QImage holds undefined pixels, so drawBoard must come first: it is the step that fills
// every one of them. Size and format have to stay as they are, because BuiltinPanelImage() reads
// the kept pixels as 621 x 267 at four bytes each.
QImage RenderBuiltinPanel()
{
    QImage image(boardWidth, boardHeight, QImage::Format_RGB32);
    QPainter p(&image);
    drawBoard(p);
    drawStripField(p);
    drawNextSign(p);
    drawCellFrames(p);
    drawHeadings(p);
    drawMakerMark(p);
    drawNote(p);
    // The painter has to let go of the image before it is handed to the caller.
    p.end();
    return image;
}
