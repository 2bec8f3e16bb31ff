/*
 * Paints a radio button whose caption may run over several lines: the style draws the indicator,
 * and CaptionLayout places the text in the area that CaptionRect leaves beside it. The whole
 * widget takes clicks, not just the style's own click area.
 */
#include "WrapRadioButton.h"

#include "CaptionLayout.h"

#include <QStyleOptionButton>
#include <QStylePainter>

WrapRadioButton::WrapRadioButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
}

QRect WrapRadioButton::CaptionRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, this);
    const int spacing = style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, this);
    // An indicator 13 wide with a spacing of 6 starts the caption at x = 19, at the button's full
    // height.
    return rect().adjusted(indicator + spacing, 0, 0, 0);
}

void WrapRadioButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    QStyleOptionButton indicator = option;
    const int w = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, this);
    const int h = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this);
    indicator.rect = QRect(0, (height() - h) / 2, w, h);
    p.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);

    // The lines at the original's step, the block centred in the button.
    const QRect area = CaptionRect();
    QList<CaptionLayout::Piece> pieces = CaptionLayout::LayOut(text(), font(), area, {}, true);
    // An area 40 high with text ending at 24 moves down by 8. Text taller than the area gives a
    // negative shift and overflows at both ends.
    const int shift = (area.height() - CaptionLayout::Bottom(pieces)) / 2;
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QFontMetrics fm = fontMetrics();
    QRect used;
    for (const CaptionLayout::Piece& piece : pieces) {
        const QPoint at = piece.topLeft + QPoint(0, shift);
        // drawText takes the baseline, so the ascent is added to the piece's top.
        p.drawText(at + QPoint(0, fm.ascent()), piece.text);
        // Grows to enclose every piece, so the focus frame fits the text and not the whole button.
        used |= QRect(at, QSize(fm.horizontalAdvance(piece.text), CaptionLayout::kLineStep));
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = used;
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool WrapRadioButton::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}
