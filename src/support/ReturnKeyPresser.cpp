#include "ReturnKeyPresser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

ReturnKeyPresser::ReturnKeyPresser(QWidget& window) : QObject(&window), window_(window)
{
    // Watched for the whole program: the press reaches the button before the
    // window, and a push button outside a dialog drops Return.
    qApp->installEventFilter(this);
}

bool ReturnKeyPresser::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || button->window() != &window_ || !button->hasFocus())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (!key->isAutoRepeat())
        button->click();
    return true;
}
