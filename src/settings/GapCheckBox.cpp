/*
 * Paints a check box in two parts, the style's indicator and a caption whose pieces are set around
 * sibling controls. GapRects and TextArea supply the geometry, and CaptionLayout places the pieces
 * from it. CaptionRight and paintEvent pass it the same arguments, so the measured edge matches
 * what is drawn.
 */
#include "GapCheckBox.h"

#include "CaptionLayout.h"

#include <QStyleOptionButton>
#include <QStylePainter>

GapCheckBox::GapCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
}

void GapCheckBox::SetGapControls(const QList<QWidget*>& controls)
{
    gaps_.clear();
    // Held as QPointer, so a control destroyed later reads as null and GapRects leaves it out; the
    // gaps after it then move up one place.
    for (QWidget* w : controls)
        gaps_.append(w);
    update();
}

QList<QRect> GapCheckBox::GapRects() const
{
    QList<QRect> rects;
    for (const QPointer<QWidget>& w : gaps_) {
        // Both geometries are in the parent's coordinates, so the difference is in this box's own:
        // a box at (10, 100) and a list at (70, 98) give (60, -2).
        if (w)
            rects.append(QRect(w->geometry().topLeft() - geometry().topLeft(), w->size()));
    }
    return rects;
}

QRect GapCheckBox::TextArea() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    // One line centred in the height: a box 20 high gives top (20 - 12) / 2 = 4.
    const int top = (height() - CaptionLayout::kLineStep) / 2;
    return QRect(contents.left(), top, width() - contents.left(), CaptionLayout::kLineStep);
}

int GapCheckBox::CaptionRight() const
{
    return CaptionLayout::Right(CaptionLayout::LayOut(text(), font(), TextArea(), GapRects(), false), font());
}

void GapCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    p.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);

    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QFontMetrics fm = fontMetrics();
    const QList<CaptionLayout::Piece> pieces = CaptionLayout::LayOut(text(), font(), TextArea(), GapRects(), false);
    for (const CaptionLayout::Piece& piece : pieces)
        p.drawText(piece.topLeft + QPoint(0, fm.ascent()), piece.text);
    if (hasFocus() && !pieces.isEmpty()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Only the first piece is framed, as the later ones may stand beyond a list.
        focus.rect = QRect(pieces.first().topLeft, QSize(fm.horizontalAdvance(pieces.first().text), fm.height()));
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool GapCheckBox::hitButton(const QPoint& pos) const
{
    // The whole widget takes clicks, not just the style's click area, which knows nothing of the
    // spread-out caption.
    return rect().contains(pos);
}
