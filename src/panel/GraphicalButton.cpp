/*
 * Paints a push button by hand in a raised or sunken style. The setters store a colour and call
 * update(), and the next paint event fills the face, then draws the bevel, the caption and the
 * focus frame over it. Both the bevel and the caption's offset follow drawnPressed(), so they
 * cannot disagree about the state.
 */
#include "GraphicalButton.h"

#include "ClassicColors.h"

#include <QPainter>

GraphicalButton::GraphicalButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent),
      backColor_(ClassicColors::Face)
{
    // Tells Qt not to clear the background first, so paintEvent must cover the whole widget
    // itself; its fillRect over rect() does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphicalButton::setBackColor(const QColor& color)
{
    backColor_ = color;
    update();
}

void GraphicalButton::setForeColor(const QColor& color)
{
    foreColor_ = color;
    update();
}

bool GraphicalButton::drawnPressed() const
{
    return isDown() || (isCheckable() && isChecked());
}

void GraphicalButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int r = width() - 1;
    const int b = height() - 1;
    p.fillRect(rect(), backColor_);

    const bool pressed = drawnPressed();
    const QColor outerTopLeft = pressed ? ClassicColors::DarkShadow : ClassicColors::Highlight;
    const QColor outerBottomRight = pressed ? ClassicColors::Highlight : ClassicColors::DarkShadow;
    p.setPen(outerTopLeft);
    p.drawLine(0, 0, r - 1, 0);
    p.drawLine(0, 0, 0, b - 1);
    p.setPen(outerBottomRight);
    p.drawLine(0, b, r, b);
    p.drawLine(r, 0, r, b);
    p.setPen(ClassicColors::Shadow);
    if (pressed) {
        p.drawLine(1, 1, r - 2, 1);
        p.drawLine(1, 1, 1, b - 2);
    } else {
        p.drawLine(1, b - 1, r - 1, b - 1);
        p.drawLine(r - 1, 1, r - 1, b - 1);
    }

    // The caption moves with the face when it is pressed in.
    const int shift = pressed ? 1 : 0;
    // The shift is added to all four sides, so the caption's area moves by one pixel without
    // changing size and the text wraps the same in both states.
    const QRect textRect = rect().adjusted(2 + shift, 2 + shift, -2 + shift, -2 + shift);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    if (isEnabled()) {
        p.setPen(foreColor_);
        p.drawText(textRect, flags, text());
    } else {
        // The light copy, one pixel down and right, has to come first: the grey text drawn over it
        // leaves only an edge showing, which gives the engraved look.
        p.setPen(ClassicColors::Highlight);
        p.drawText(textRect.translated(1, 1), flags, text());
        p.setPen(ClassicColors::Shadow);
        p.drawText(textRect, flags, text());
    }

    if (hasFocus()) {
        QPen dotted(Qt::black);
        dotted.setStyle(Qt::DotLine);
        p.setPen(dotted);
        // A one-pixel pen draws one pixel past the rectangle's width and height, hence -4 against
        // 3: on a button 80 wide the frame runs from 3 to 76, three pixels free on either side.
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}
