/*
 * Turns a caption into placed pieces of text and measures them. LayOut has two separate paths:
 * without gaps it keeps the caption whole or hands it to Wrapped, and with gaps it splits the text
 * at runs of spaces and sets the pieces beside the given rectangles. Bottom and Right reduce the
 * pieces to the extent they take.
 */
#include "CaptionLayout.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QTextLayout>

namespace CaptionLayout {

namespace {

QList<Piece> Wrapped(const QString& caption, const QFont& font, const QRect& area)
{
    QList<Piece> pieces;
    QTextLayout layout(caption, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int top = area.top();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before textLength is read, as it decides where the line ends.
        line.setLineWidth(area.width());
        pieces.append({caption.mid(line.textStart(), line.textLength()).trimmed(), QPoint(area.left(), top)});
        top += kLineStep;
    }
    layout.endLayout();
    return pieces;
}

}  // namespace

QList<Piece> LayOut(const QString& caption, const QFont& font, const QRect& area, const QList<QRect>& gaps, bool wrap)
{
    const QFontMetrics metrics(font);
    if (gaps.isEmpty()) {
        if (wrap)
            return Wrapped(caption, font, area);
        return {{caption, area.topLeft()}};
    }

    static const QRegularExpression run(QStringLiteral("[ \\x{3000}]{2,}"));
    const QStringList texts = caption.split(run, Qt::SkipEmptyParts);
    QList<Piece> pieces;
    int x = area.left();
    int top = area.top();
    int lowest = area.top();  // below every control passed so far
    for (int i = 0; i < texts.size(); ++i) {
        const QString& text = texts[i];
        const int width = metrics.horizontalAdvance(text);
        if (i > 0 && i - 1 < gaps.size()) {
            const QRect& g = gaps[i - 1];
            // QRect's bottom() and right() are the last pixels inside. A control at (50, 10), 40
            // wide and 20 high, gives lowest 31, x 92 and top 19 - 6 + 1 = 14, so the 12-pixel
            // line is centred on it.
            lowest = std::max(lowest, g.bottom() + 2);
            x = g.right() + 3;
            top = g.center().y() - kLineStep / 2 + 1;
        } else if (i > 0) {
            x += metrics.horizontalAdvance(QLatin1Char(' '));
        }
        // A piece that ends exactly at the area's edge stays: with left 0 and width 100, an end of
        // 100 fits and 101 wraps.
        if (wrap && i > 0 && x + width > area.right() + 1) {
            x = area.left();
            top = std::max(top + kLineStep, lowest);
        }
        pieces.append({text, QPoint(x, top)});
        x += width;
    }
    return pieces;
}

// No pieces give 0, whatever the top of the area was.
int Bottom(const QList<Piece>& pieces)
{
    int bottom = 0;
    for (const Piece& p : pieces)
        bottom = std::max(bottom, p.topLeft.y() + kLineStep);
    return bottom;
}

int Right(const QList<Piece>& pieces, const QFont& font)
{
    const QFontMetrics metrics(font);
    int right = 0;
    for (const Piece& p : pieces)
        right = std::max(right, p.topLeft.x() + metrics.horizontalAdvance(p.text));
    return right;
}

}  // namespace CaptionLayout
