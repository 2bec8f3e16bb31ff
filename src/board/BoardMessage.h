#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// A message box the board window raises. It goes through a hook so that a
// test can read what the operator would have seen instead of a modal box.
struct BoardMessage {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
};

using BoardMessageHook = std::function<void(const BoardMessage&)>;

// The ordinary way: a modal box with an OK button over `parent`.
void ShowBoardMessage(QWidget* parent, const BoardMessage& message);
