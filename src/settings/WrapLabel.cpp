/*
 * Paints a label's caption in the lines that CaptionLayout places around other controls, and
 * measures the height with the same layout so that the two agree.
 */
#include "WrapLabel.h"

#include "CaptionLayout.h"

#include <QPainter>

WrapLabel::WrapLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setWordWrap(true);
}

void WrapLabel::SetGapControls(const QList<QWidget*>& controls)
{
    gaps_.clear();
    for (QWidget* w : controls)
        gaps_.append(w);
    update();
}

QList<QRect> WrapLabel::GapRects() const
{
    QList<QRect> rects;
    // A QPointer turns null when its widget is destroyed, so a deleted control is passed over.
    // Siblings share the parent's coordinates: a control at (120, 40) and a label at (100, 30)
    // give a gap at (20, 10).
    for (const QPointer<QWidget>& w : gaps_) {
        if (w)
            rects.append(QRect(w->geometry().topLeft() - geometry().topLeft(), w->size()));
    }
    return rects;
}

int WrapLabel::heightForWidth(int width) const
{
    const QRect area(0, 0, width, 10000);
    return CaptionLayout::Bottom(CaptionLayout::LayOut(text(), font(), area, GapRects(), true));
}

int WrapLabel::NeededHeight() const
{
    return heightForWidth(width());
}

void WrapLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QFontMetrics fm = fontMetrics();
    const QList<CaptionLayout::Piece> pieces = CaptionLayout::LayOut(text(), font(), rect(), GapRects(), true);
    for (const CaptionLayout::Piece& piece : pieces)
        p.drawText(piece.topLeft + QPoint(0, fm.ascent()), piece.text);
}
