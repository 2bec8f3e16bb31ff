/*
 * Passes key presses in the installed windows to the panel. A filter on each widget notices new
 * native windows, and a second filter on the native window catches the keys.
 */
#include "ConsoleKeyboard.h"

#include "frmCtl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

ConsoleKeyboard::ConsoleKeyboard(frmCtl& panel) : QObject(&panel), panel_(panel)
{
}

ConsoleKeyboard::~ConsoleKeyboard() = default;

void ConsoleKeyboard::InstallOn(QWidget& window)
{
    if (!windows_.contains(&window)) {
        windows_ << &window;
        // Told when the native window is made or made again.
        window.installEventFilter(this);
    }
    Follow(window);
}

void ConsoleKeyboard::Follow(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    // Null until the native window exists; the widget's later Show or WinIdChange tries again.
    if (!handle || handles_.contains(handle))
        return;
    handles_.removeAll(nullptr);
    handles_ << handle;
    handle->installEventFilter(this);
}

bool ConsoleKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
        case QEvent::WinIdChange:
        case QEvent::Show:
            if (auto* window = qobject_cast<QWidget*>(watched); window && windows_.contains(window))
                Follow(*window);
            return false;
        case QEvent::KeyPress:
            // A press the native window lets through can reach the filtered widget too; only the
            // first sighting counts.
            if (!qobject_cast<QWindow*>(watched) || QApplication::activeModalWidget())
                return false;
            // True keeps the key from the focused control.
            return panel_.ConsoleKey(*static_cast<QKeyEvent*>(event));
        default:
            return false;
    }
}
