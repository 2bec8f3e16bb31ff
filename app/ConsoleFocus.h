#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

// Keeps the operator's windows within reach. The board takes no keys, and
// nothing on it needs the activation: whenever it becomes active or is
// clicked, the activation passes on to the modal box that is open or, when
// none is, to the control panel, which is brought back if minimised and
// raised. So a minimised panel or a minimised modal dialog comes back with a
// click on the board, and a click on the disabled board leaves Esc and Enter
// with the open box.
class ConsoleFocus final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConsoleFocus)

public:
    // Both must outlive this object.
    ConsoleFocus(QWidget& board, QWidget& panel);
    ~ConsoleFocus() override;

    // Brings back the modal box, or the panel when no box is open.
    void PassOn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FocusWindowChanged(QWindow* window);
    void BringBack(QWidget& window);
    bool IsBoard(const QWindow* window) const;

    QWidget& board_;
    QWidget& panel_;
    bool pending_ = false;
    // Windows asked back from the window manager that have not shown yet.
    QList<QPointer<QWindow>> mapping_;
};
