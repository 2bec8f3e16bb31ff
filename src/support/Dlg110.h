#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The information box: an icon, a few lines of text and an OK button. Kind 1
// is the version box of the control panel.
class Dlg110 : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Dlg110)

public:
    // `text` has its lines ended by CR LF (a lone CR or LF also ends a line).
    Dlg110(QWidget* owner, int kind, const QString& text);

    QLabel* textLabel() const { return text_; }
    QPushButton* okButton() const { return ok_; }

    // The text as it is shown: lines joined by "\n", without the final break.
    static QString DisplayText(const QString& text);

private:
    QLabel* text_;
    QPushButton* ok_;
};

// Shows the box modally over `owner`; returns when it is closed. The result
// (1 after OK, 0 when closed otherwise) is not needed by any caller.
int Call_dlg110(QWidget* owner, int kind, const QString& text);
