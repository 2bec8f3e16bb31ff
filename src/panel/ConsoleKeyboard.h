#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWindow;
class frmCtl;

// The console's keys (ConsoleKeys) wherever they are pressed in the windows
// it is installed on: seen at the native window, before the focused control
// gets them, and left alone while a modal box is open.
class ConsoleKeyboard final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConsoleKeyboard)

public:
    explicit ConsoleKeyboard(frmCtl& panel);
    ~ConsoleKeyboard() override;

    // From now on, and again whenever `window` gets a new native window.
    void InstallOn(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow(QWidget& window);

    frmCtl& panel_;
    QList<QPointer<QWidget>> windows_;
    QList<QPointer<QWindow>> handles_;
};
