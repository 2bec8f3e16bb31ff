/*
 * Draws a small icon of a lit display board with the digits 2, 3 and 0 above a strip of two kana.
 * Render uses hand-set bitmaps in whole pixels for sizes up to 64 and smooth shapes for 128 and
 * 256. Those shapes are derived once from the 32-unit design, and Svg writes the same ones as
 * text, so a change to that design reaches the 32, 64, 128 and 256 pixel images and the SVG
 * together. WindowIcon does not draw at all but loads PNG files from the resources.
 */
#include "KaruteoIcon.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>

namespace KaruteoIcon {

namespace {

const QColor kHousingTop(0x7a, 0x81, 0x8a);
const QColor kHousingBottom(0x3e, 0x43, 0x49);
const QColor kFace(0x00, 0x00, 0x00);
const QColor kLit(0xff, 0xa8, 0x24);
// The unlit colours are very dark shades of the lit one, so switched-off segments and dots stay
// faintly visible on the black face.
const QColor kUnlitSegment(0x2e, 0x1e, 0x08);
const QColor kUnlitDot(0x24, 0x18, 0x06);

// A layout on a grid of `grid` units: the housing, the black face, three
// digit cells and the strip, each glyph a small bitmap ('#' lit).
struct Design {
    int grid;
    QRect housing;
    int housingRadius;       // in units, where corners are antialiased
    // The index counts rows inward from the top or bottom edge: {2, 1} cuts two pixels from the
    // outermost row and one from the next.
    QList<int> cornerSteps;  // pixels cut from each row of a corner at 1 px a unit
    QRect face;
    // Runs parallel to `digits`. renderPixels takes the origin at the index of each digit, so this
    // list must not be the shorter one.
    QList<QPoint> digitOrigins;
    QList<QStringList> digits;
    QPoint stripOrigin;
    QStringList strip;
};

// Lit segments of "2", "3" and "0" in the order a b c d e f g.
constexpr std::array<std::array<bool, 7>, 3> kSegments{{
    {true, true, false, true, true, false, true},
    {true, true, true, true, false, false, true},
    {true, true, true, true, true, true, false},
}};

// The strip's text, "バ" and "ス" row by row, a dark column apart.
QStringList joined(const QList<std::pair<const char*, const char*>>& rows)
{
    // The added '.' is the dark column. In the 24-unit design a row becomes 7 + 1 + 5 = 13 units
    // wide, and the two halves of each pair must keep their widths from row to row or the second
    // glyph would lean.
    QStringList out;
    for (const auto& [ba, su] : rows)
        out << QLatin1String(ba) + QLatin1Char('.') + QLatin1String(su);
    return out;
}

// The housing is 15 units wide in a grid of 16, leaving the last column empty. Three digits of 3
// units with single gaps take 11, so an odd face width of 13 gives them one dark unit on either
// side.
const Design& design16()
{
    static const Design d{
        16,
        QRect(0, 2, 15, 12),
        1,
        {1},
        QRect(1, 3, 13, 10),
        {QPoint(2, 4), QPoint(6, 4), QPoint(10, 4)},
        {
            {"###", "..#", "###", "#..", "###"},
            {"###", "..#", "###", "..#", "###"},
            {"###", "#.#", "#.#", "#.#", "###"},
        },
        QPoint(2, 10),
        {".#.#..####.", "#...#..#.#."},
    };
    return d;
}

// Serves two sizes, at one pixel a unit and at two. Digits 4 units wide start every 6 units, and
// their seven rows end at 11, two dark rows above the strip at 14.
const Design& design24()
{
    static const Design d{
        24,
        QRect(1, 3, 22, 18),
        2,
        {1},
        QRect(2, 4, 20, 16),
        {QPoint(4, 5), QPoint(10, 5), QPoint(16, 5)},
        {
            {"####", "...#", "...#", "####", "#...", "#...", "####"},
            {"####", "...#", "...#", "####", "...#", "...#", "####"},
            {"####", "#..#", "#..#", "#..#", "#..#", "#..#", "####"},
        },
        QPoint(6, 14),
        joined({
            {"....#.#", "#####"},
            {".#.#...", "...#."},
            {".#..#..", "..#.."},
            {"#....#.", ".#.#."},
            {"#....#.", "#...#"},
        }),
    };
    return d;
}

// The 32-unit design, which the large sizes and the scalable icon share.
constexpr int kDigitWidth = 6;
// The height is odd so that the middle segment falls on a row of its own, row 4 of 0 to 8, with
// equal halves above and below.
constexpr int kDigitHeight = 9;

// Builds a digit from its seven switches, in the order used by kSegments. Horizontal bars cover
// columns 1 to 4 and vertical ones rows 1 to 3 or 5 to 7, so the four corners stay dark and
// neighbouring segments never overlap.
QStringList segmentBitmap(const std::array<bool, 7>& lit)
{
    QStringList rows(kDigitHeight, QString(kDigitWidth, QLatin1Char('.')));
    auto set = [&rows](int x, int y, int w, int h) {
        for (int r = y; r < y + h; ++r)
            for (int c = x; c < x + w; ++c)
                rows[r][c] = QLatin1Char('#');
    };
    const int mid = kDigitHeight / 2;
    const int bottom = kDigitHeight - 1;
    const int right = kDigitWidth - 1;
    if (lit[0])
        set(1, 0, kDigitWidth - 2, 1);
    if (lit[1])
        set(right, 1, 1, mid - 1);
    if (lit[2])
        set(right, mid + 1, 1, bottom - mid - 1);
    if (lit[3])
        set(1, bottom, kDigitWidth - 2, 1);
    if (lit[4])
        set(0, mid + 1, 1, bottom - mid - 1);
    if (lit[5])
        set(0, 1, 1, mid - 1);
    if (lit[6])
        set(1, mid, kDigitWidth - 2, 1);
    return rows;
}

// The digits come from kSegments and not from drawn rows, which keeps the bitmaps and the smooth
// shapes in step. The strip is 9 + 1 + 7 = 17 units wide and covers columns 7 to 23.
const Design& design32()
{
    static const Design d{
        32,
        QRect(1, 4, 30, 24),
        3,
        {2, 1},
        QRect(3, 6, 26, 20),
        {QPoint(5, 7), QPoint(13, 7), QPoint(21, 7)},
        {segmentBitmap(kSegments[0]), segmentBitmap(kSegments[1]), segmentBitmap(kSegments[2])},
        QPoint(7, 18),
        joined({
            {"......#.#", "######."},
            {"..#..#..#", ".....#."},
            {"..#...#..", "....#.."},
            {".#.....#.", "...#..."},
            {".#.....#.", "..#.#.."},
            {"#.......#", ".#...#."},
            {"#.......#", "#.....#"},
        }),
    };
    return d;
}

// The strip's dot field in the 32-unit design, lit or not.
const QRect kStripField(4, 18, 24, 7);

// The gradient runs between the edges of the given rectangle, so the caller must pass it in the
// coordinates it paints in: pixels in renderPixels, units in renderShapes.
QLinearGradient housingGradient(const QRectF& r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, kHousingTop);
    g.setColorAt(1, kHousingBottom);
    return g;
}

// Origin and rows are in units and k turns them into pixels. With origin (5, 7) and k = 2, column
// 1 of row 0 becomes a 2 by 2 square at (12, 14). It opens its own painter, so no other painter
// may be active on the image.
void drawBitmap(QImage& image, const QStringList& rows, QPoint origin, int k, const QColor& colour)
{
    QPainter p(&image);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == QLatin1Char('#'))
                p.fillRect((origin.x() + c) * k, (origin.y() + r) * k, k, k, colour);
}

// Whole pixels, k of them to a unit. At 1 px a unit the housing's corners
// are cut in steps, since antialiasing would only blur them.
QImage renderPixels(const Design& d, int k)
{
    QImage image(d.grid * k, d.grid * k, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so the area around the housing must be cleared
    // explicitly.
    image.fill(Qt::transparent);
    const QRectF housing(d.housing.x() * k, d.housing.y() * k, d.housing.width() * k, d.housing.height() * k);
    {
        // The enclosing block ends this painter before drawBitmap opens another one on the same
        // image.
        QPainter p(&image);
        if (k == 1) {
            p.fillRect(housing, housingGradient(housing));
            // Painting a transparent colour in the normal mode would change nothing; Clear mode
            // erases the pixels that the fill covers.
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            const QRect h = d.housing;
            for (int row = 0; row < d.cornerSteps.size(); ++row) {
                const int w = d.cornerSteps[row];
                p.fillRect(h.left(), h.top() + row, w, 1, Qt::transparent);
                // QRect::right() is the last column inside the rectangle, so the cut of w pixels
                // starts at right() + 1 - w.
                p.fillRect(h.right() + 1 - w, h.top() + row, w, 1, Qt::transparent);
                p.fillRect(h.left(), h.bottom() - row, w, 1, Qt::transparent);
                p.fillRect(h.right() + 1 - w, h.bottom() - row, w, 1, Qt::transparent);
            }
            // Without the return to the normal mode, the face below would be erased instead of
            // painted black.
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        } else {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(housingGradient(housing));
            p.drawRoundedRect(housing, d.housingRadius * k, d.housingRadius * k);
        }
        p.fillRect(d.face.x() * k, d.face.y() * k, d.face.width() * k, d.face.height() * k, kFace);
    }
    // The unlit shape is built for 6 by 9 digits, which only the 32-unit design has. It goes down
    // first so that the lit segments cover their part of it.
    if (d.grid == 32) {
        const QStringList unlit = segmentBitmap({true, true, true, true, true, true, true});
        for (const QPoint& o : d.digitOrigins)
            drawBitmap(image, unlit, o, k, kUnlitSegment);
    }
    for (int i = 0; i < d.digits.size(); ++i)
        drawBitmap(image, d.digits[i], d.digitOrigins[i], k, kLit);
    drawBitmap(image, d.strip, d.stripOrigin, k, kLit);
    return image;
}

// The shapes of the large sizes, in the units of the 32-unit design: each
// segment a six-sided bar along the digit's skeleton, each dot a circle.
struct Shapes {
    QRectF housing;
    qreal housingRadius;
    QRectF face;
    qreal faceRadius;
    QList<QPolygonF> litSegments;
    QList<QPolygonF> unlitSegments;
    QList<QPointF> litDots;
    QList<QPointF> unlitDots;
    qreal dotRadius;
};

// Expects the left or upper end first, since the gap is added to the first point and taken from
// the second. From (5.5, 7.5) to (10.5, 7.5) the tips lie at 5.62 and 10.38, which keeps bars that
// meet at a corner apart.
QPolygonF segmentBar(QPointF from, QPointF to)
{
    constexpr qreal half = 0.5;
    constexpr qreal gap = 0.12;
    // An exact comparison of reals works because the caller passes the very same variable for both
    // heights of a horizontal bar.
    if (from.y() == to.y()) {
        const qreal y = from.y();
        const qreal a = from.x() + gap;
        const qreal b = to.x() - gap;
        return QPolygonF({QPointF(a, y), QPointF(a + half, y - half), QPointF(b - half, y - half), QPointF(b, y),
                          QPointF(b - half, y + half), QPointF(a + half, y + half)});
    }
    const qreal x = from.x();
    const qreal a = from.y() + gap;
    const qreal b = to.y() - gap;
    return QPolygonF({QPointF(x, a), QPointF(x + half, a + half), QPointF(x + half, b - half), QPointF(x, b),
                      QPointF(x - half, b - half), QPointF(x - half, a + half)});
}

const Shapes& shapes()
{
    static const Shapes s = [] {
        const Design& d = design32();
        Shapes out;
        out.housing = QRectF(d.housing);
        out.housingRadius = d.housingRadius;
        out.face = QRectF(d.face);
        out.faceRadius = 1;
        out.dotRadius = 0.42;
        for (int i = 0; i < d.digitOrigins.size(); ++i) {
            // Half a unit moves from a cell's edge to its centre, so the skeleton runs through the
            // middle of the bitmap's cells. The first digit gets l = 5.5, r = 10.5, t = 7.5, m =
            // 11.5 and b = 15.5; the integer division 9 / 2 gives the 4 in m.
            const qreal l = d.digitOrigins[i].x() + 0.5;
            const qreal r = l + kDigitWidth - 1;
            const qreal t = d.digitOrigins[i].y() + 0.5;
            const qreal m = t + kDigitHeight / 2;
            const qreal b = t + kDigitHeight - 1;
            // The bars must stay in the order a to g, because the loop below pairs them by index
            // with kSegments.
            const std::array<QPolygonF, 7> bars{
                segmentBar({l, t}, {r, t}), segmentBar({r, t}, {r, m}), segmentBar({r, m}, {r, b}),
                segmentBar({l, b}, {r, b}), segmentBar({l, m}, {l, b}), segmentBar({l, t}, {l, m}),
                segmentBar({l, m}, {r, m}),
            };
            for (int seg = 0; seg < 7; ++seg)
                (kSegments[i][seg] ? out.litSegments : out.unlitSegments).append(bars[seg]);
        }
        // top, bottom, left and right of a QRect all lie inside it, hence <= in both loops.
        for (int y = kStripField.top(); y <= kStripField.bottom(); ++y) {
            for (int x = kStripField.left(); x <= kStripField.right(); ++x) {
                const int r = y - d.stripOrigin.y();
                const int c = x - d.stripOrigin.x();
                // The bounds are tested before the lookup because the field reaches past the text:
                // column 4 gives c = -3, which counts as unlit.
                const bool lit = r >= 0 && r < d.strip.size() && c >= 0 && c < d.strip[r].size()
                                 && d.strip[r][c] == QLatin1Char('#');
                (lit ? out.litDots : out.unlitDots).append(QPointF(x + 0.5, y + 0.5));
            }
        }
        return out;
    }();
    return s;
}

QImage renderShapes(int size)
{
    const Shapes& s = shapes();
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on everything is in units: at 256 pixels a unit is 8 pixels. The division must be
    // by 32.0, as an integer one would lose the fraction for sizes that are no multiple of 32.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(Qt::NoPen);
    p.setBrush(housingGradient(s.housing));
    p.drawRoundedRect(s.housing, s.housingRadius, s.housingRadius);
    p.setBrush(kFace);
    p.drawRoundedRect(s.face, s.faceRadius, s.faceRadius);
    p.setBrush(kUnlitSegment);
    for (const QPolygonF& bar : s.unlitSegments)
        p.drawPolygon(bar);
    p.setBrush(kLit);
    for (const QPolygonF& bar : s.litSegments)
        p.drawPolygon(bar);
    p.setBrush(kUnlitDot);
    for (const QPointF& c : s.unlitDots)
        p.drawEllipse(c, s.dotRadius, s.dotRadius);
    p.setBrush(kLit);
    for (const QPointF& c : s.litDots)
        p.drawEllipse(c, s.dotRadius, s.dotRadius);
    return image;
}

// Gives at most six significant digits without trailing zeros, so 5.5 stays "5.5". QString::number
// ignores the user's locale, which keeps a decimal comma out of the SVG.
QString number(qreal v)
{
    return QString::number(v, 'g', 6);
}

QString polygonElement(const QPolygonF& poly, const char* fill)
{
    QStringList points;
    for (const QPointF& pt : poly)
        points << number(pt.x()) + QLatin1Char(',') + number(pt.y());
    return QStringLiteral("  <polygon fill=\"%1\" points=\"%2\"/>\n").arg(QLatin1String(fill), points.join(u' '));
}

QString colourName(const QColor& c)
{
    // HexRgb leaves out the alpha, which suits these opaque colours: kLit becomes "#ffa824".
    return c.name(QColor::HexRgb);
}

}  // namespace

// These are the sizes Render has a case for; an entry added here without one would get a null
// image.
QList<int> Sizes()
{
    return {16, 24, 32, 48, 64, 128, 256};
}

QImage Render(int size)
{
    switch (size) {
        case 16:
            return renderPixels(design16(), 1);
        case 24:
            return renderPixels(design24(), 1);
        case 32:
            return renderPixels(design32(), 1);
        case 48:
            // 48 and 64 reuse the next design down to half their size at two pixels a unit, so
            // edges stay on whole pixels. Their corners are then rounded with antialiasing and no
            // longer cut in steps.
            return renderPixels(design24(), 2);
        case 64:
            return renderPixels(design32(), 2);
        case 128:
        case 256:
            return renderShapes(size);
        default:
            // A size without a case yields a null image, so callers should test isNull() before
            // using the result.
            return QImage();
    }
}

QByteArray Svg()
{
    const Shapes& s = shapes();
    // The byte arrays are kept in variables because polygonElement takes a bare pointer, which
    // must stay valid through both loops.
    const QByteArray lit = colourName(kLit).toLatin1();
    const QByteArray unlitSegment = colourName(kUnlitSegment).toLatin1();
    QString out;
    out += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    // The viewBox is the 32-unit grid, so the coordinates from shapes() are written unscaled, and
    // width and height only set the natural size.
    out += QStringLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 32 32\">\n");
    out += QStringLiteral("  <title>カルテオ</title>\n");
    // userSpaceOnUse makes y1 and y2 plain coordinates, the top and bottom of the housing,
    // matching what housingGradient does for the painted sizes.
    out += QStringLiteral(
               "  <defs>\n    <linearGradient id=\"housing\" x1=\"0\" y1=\"%1\" x2=\"0\" y2=\"%2\" "
               "gradientUnits=\"userSpaceOnUse\">\n")
               .arg(number(s.housing.top()), number(s.housing.bottom()));
    out += QStringLiteral("      <stop offset=\"0\" stop-color=\"%1\"/>\n").arg(colourName(kHousingTop));
    out += QStringLiteral("      <stop offset=\"1\" stop-color=\"%1\"/>\n").arg(colourName(kHousingBottom));
    out += QStringLiteral("    </linearGradient>\n  </defs>\n");
    out += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"url(#housing)\"/>\n")
               .arg(number(s.housing.x()), number(s.housing.y()), number(s.housing.width()), number(s.housing.height()),
                    number(s.housingRadius));
    out += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\"/>\n")
               .arg(number(s.face.x()), number(s.face.y()), number(s.face.width()), number(s.face.height()),
                    number(s.faceRadius), colourName(kFace));
    for (const QPolygonF& bar : s.unlitSegments)
        out += polygonElement(bar, unlitSegment.constData());
    for (const QPolygonF& bar : s.litSegments)
        out += polygonElement(bar, lit.constData());
    // Dots of one colour share a group, so the fill is written once and not on every circle.
    auto dots = [&out, &s](const QList<QPointF>& centres, const QColor& colour) {
        out += QStringLiteral("  <g fill=\"%1\">\n").arg(colourName(colour));
        for (const QPointF& c : centres)
            out += QStringLiteral("    <circle cx=\"%1\" cy=\"%2\" r=\"%3\"/>\n")
                       .arg(number(c.x()), number(c.y()), number(s.dotRadius));
        out += QStringLiteral("  </g>\n");
    };
    dots(s.unlitDots, kUnlitDot);
    dots(s.litDots, kLit);
    out += QStringLiteral("</svg>\n");
    // The encoding must agree with the XML declaration, as the title is not ASCII.
    return out.toUtf8();
}

QList<int> WindowIconSizes()
{
    // Every size here needs its PNG in the resources under the path that WindowIcon builds.
    return {16, 24, 32, 48, 64};
}

// QPixmap needs a running GUI application, so this may be called only after that object exists. A
// single arg() fills both places of %1, giving for example 16x16 in the path.
QIcon WindowIcon()
{
    QIcon icon;
    for (const int size : WindowIconSizes())
        icon.addPixmap(QPixmap(QStringLiteral(":/karuteo/icon/%1x%1/apps/karuteo.png").arg(size)));
    return icon;
}

}  // namespace KaruteoIcon
