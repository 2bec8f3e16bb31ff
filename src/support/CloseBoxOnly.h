#pragma once

#include <QObject>

class QWidget;

// Asks the window manager for a frame with a close box only, no minimise or
// maximise box, for the console, the options dialog and the boxes the console
// opens (the closing question, its messages, the version box): minimised, the
// console hides the only way to end the program, and the modal dialog leaves
// everything disabled with nothing on the screen.
//
// The usual hints do not reach far enough: openbox, for one, draws both
// boxes on dialog and utility windows whatever their Motif hints say, and
// leaves them off a toolbar window. So on X11 the window's type is given as
// toolbar before each mapping, followed by the type Qt gives it, for window
// managers that know no toolbars. Elsewhere nothing changes.
// Under openbox a toolbar, like the utility window it was before, is not
// kept on top and takes the focus, but as a helper of the board's window
// group it is left out of Alt+Tab and the window list; the board stands for
// the program there and passes its activation on to the panel.
class CloseBoxOnly final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CloseBoxOnly)

public:
    // Lives as long as `window`, its parent.
    explicit CloseBoxOnly(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
};
