#pragma once

#include <QObject>

class QWidget;

// Return on a focused button of `window` presses it, as Space does: the
// console and the options dialog are driven from the keyboard as dialogs
// are on the desktop the program imitates, where Enter presses the button
// that has the focus. Other widgets keep their own Return.
class ReturnKeyPresser final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReturnKeyPresser)

public:
    // Lives as long as `window`, its parent.
    explicit ReturnKeyPresser(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
};
