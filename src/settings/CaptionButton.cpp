/*
 * Draws a push button's caption as wrapped lines in place of the style's own text. Lines has
 * CaptionLayout break the caption within the style's contents rectangle and then centres the
 * result; paintEvent draws those lines over the bevel. No layout is kept between calls, so a new
 * size, font or caption is taken up at the next paint.
 */
#include "CaptionButton.h"

#include "CaptionLayout.h"

#include <QStyleOptionButton>
#include <QStylePainter>

CaptionButton::CaptionButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
}

QList<CaptionLayout::Piece> CaptionButton::Lines() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    QList<CaptionLayout::Piece> lines = CaptionLayout::LayOut(text(), font(), area, {}, true);
    // Each line centred on its own, the block centred in the button; the
    // spaces that made the original break its caption do not push a line
    // off centre here.
    const QFontMetrics fm = fontMetrics();
    // Two lines in an area 30 high get (30 - 24) / 2 = 3 pixels above them. With more lines than
    // fit, the offset is negative and the block overflows at top and bottom alike.
    const int offset = (area.height() - (CaptionLayout::Bottom(lines) - area.top())) / 2;
    for (CaptionLayout::Piece& line : lines) {
        line.text = line.text.trimmed();
        const int width = fm.horizontalAdvance(line.text);
        line.topLeft = QPoint(area.left() + (area.width() - width) / 2, line.topLeft.y() + offset);
    }
    return lines;
}

void CaptionButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    p.drawControl(QStyle::CE_PushButtonBevel, option);

    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const QFontMetrics fm = fontMetrics();
    QRect used;
    for (const CaptionLayout::Piece& line : Lines()) {
        // drawText wants the baseline, while topLeft is the line's top, hence the ascent.
        p.drawText(line.topLeft + QPoint(0, fm.ascent()), line.text);
        used |= QRect(line.topLeft, QSize(fm.horizontalAdvance(line.text), CaptionLayout::kLineStep));
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = used.adjusted(-2, -1, 2, 1);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
