#include "ConsoleFocus.h"

#include "WindowActivation.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

ConsoleFocus::ConsoleFocus(QWidget& board, QWidget& panel) : board_(board), panel_(panel)
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ConsoleFocus::FocusWindowChanged);
    // Seen at the board's window, before the widget: a disabled board takes
    // no clicks itself.
    board_.winId();
    if (QWindow* window = board_.windowHandle())
        window->installEventFilter(this);
}

ConsoleFocus::~ConsoleFocus() = default;

void ConsoleFocus::BringBack(QWidget& window)
{
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    // Mended: after show desktop the panel stayed unmapped whatever brought the board back.
    // Unmapped by the window manager, the window still counts as shown. It is
    // asked back once until it shows, so that a click while the window
    // manager takes it on again does not withdraw it a second time.
    QWindow* handle = window.windowHandle();
    if (window.isVisible() && handle && !handle->isExposed() && !mapping_.contains(handle)
        && WindowActivation::MapAgain(window)) {
        mapping_ << handle;
        handle->installEventFilter(this);
    }
    window.show();
    window.raise();
    window.activateWindow();
}

bool ConsoleFocus::IsBoard(const QWindow* window) const
{
    return window && window == board_.windowHandle();
}

void ConsoleFocus::FocusWindowChanged(QWindow* window)
{
    if (IsBoard(window))
        PassOn();
}

bool ConsoleFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose) {
        auto* window = qobject_cast<QWindow*>(watched);
        if (window && window->isExposed() && mapping_.removeAll(window) > 0 && !IsBoard(window))
            window->removeEventFilter(this);
        mapping_.removeAll(nullptr);
    }
    if (event->type() == QEvent::MouseButtonPress && IsBoard(qobject_cast<QWindow*>(watched)))
        PassOn();
    return false;
}

void ConsoleFocus::PassOn()
{
    // After the click or the activation has been handled, so that the window
    // system's own reaction to it comes first and this one last.
    if (pending_)
        return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        pending_ = false;
        if (!panel_.isVisible())
            return;
        // The panel first, also under a box: it owns the boxes it opens.
        BringBack(panel_);
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != &board_)
            BringBack(*modal);
    });
}
