#include "PanelFrame.h"

#include "ClassicColors.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kCaptionLeft = 6;
constexpr int kCaptionPadding = 2;

}  // namespace

PanelFrame::PanelFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PanelFrame::setBackColor(const QColor& color)
{
    backColor_ = color;
    update();
}

void PanelFrame::setCaptionColor(const QColor& color)
{
    captionColor_ = color;
    update();
}

int PanelFrame::outlineTop() const
{
    return fontMetrics().height() / 2;
}

void PanelFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), backColor_);

    // Etched: a shadow line with a highlight line one pixel below and right.
    const int top = outlineTop();
    const int right = width() - 1;
    const int bottom = height() - 1;
    p.setPen(ClassicColors::Shadow);
    p.drawLine(0, top, right - 1, top);
    p.drawLine(0, top, 0, bottom - 1);
    p.drawLine(0, bottom - 1, right - 1, bottom - 1);
    p.drawLine(right - 1, top, right - 1, bottom - 1);
    p.setPen(ClassicColors::Highlight);
    p.drawLine(1, top + 1, right - 2, top + 1);
    p.drawLine(1, top + 1, 1, bottom - 2);
    p.drawLine(0, bottom, right, bottom);
    p.drawLine(right, top, right, bottom);

    const QString caption = title();
    if (caption.isEmpty())
        return;
    const QFontMetrics fm = fontMetrics();
    const QRect textRect(kCaptionLeft + kCaptionPadding, 0, fm.horizontalAdvance(caption), fm.height());
    p.fillRect(textRect.adjusted(-kCaptionPadding, 0, kCaptionPadding, 0), backColor_);
    // A disabled frame keeps its caption readable: "音合使用不可" is the
    // message, so it is dimmed rather than greyed out.
    QColor color = captionColor_;
    if (!isEnabled()) {
        color = QColor((captionColor_.red() + backColor_.red()) / 2, (captionColor_.green() + backColor_.green()) / 2,
                       (captionColor_.blue() + backColor_.blue()) / 2);
    }
    p.setPen(color);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
}

void PanelFrame::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A control's own double-click reaches here when the control does not
    // take it (a label); that is the control's, not the frame's.
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) {
        event->accept();
        emit DblClick();
        return;
    }
    QGroupBox::mouseDoubleClickEvent(event);
}
