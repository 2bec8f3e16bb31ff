/*
 * Paints a button as the style's bevel with its contents rectangle filled by the stored colour,
 * and repaints when that colour changes.
 */
#include "ColorButton.h"

#include "ColorRef.h"

#include <QStyleOptionButton>
#include <QStylePainter>

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent)
{
}

void ColorButton::SetColor(quint32 color)
{
    // All 32 bits are compared, so a change in the high byte alone is stored too.
    if (color == color_)
        return;
    color_ = color;
    update();
}

void ColorButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    p.drawControl(QStyle::CE_PushButtonBevel, option);

    // Inside the bevel the face is the colour itself, exactly.
    const QRect face = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(1, 1, -1, -1);
    p.fillRect(face, ColorRef::ToQColor(color_));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // One pixel further in than the face, so a rim of the colour stays outside the focus
        // frame.
        focus.rect = face.adjusted(1, 1, -1, -1);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
