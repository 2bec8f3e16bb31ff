/*
 * The style paints the whole box first; while the box has focus, the frame is then drawn over that
 * picture.
 */
#include "ConsoleCheckBox.h"

#include <QPainter>
#include <QStyleOptionButton>

ConsoleCheckBox::ConsoleCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
}

void ConsoleCheckBox::paintEvent(QPaintEvent* event)
{
    QCheckBox::paintEvent(event);
    if (!hasFocus())
        return;
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect caption = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    QPainter p(this);
    QPen dotted(palette().color(QPalette::WindowText));
    dotted.setStyle(Qt::DotLine);
    p.setPen(dotted);
    // A one-pixel pen draws the right and bottom edges just outside the rectangle, so it is shrunk
    // by one.
    p.drawRect(caption.adjusted(0, 0, -1, -1));
}
