#pragma once

#include <QDialog>
#include <QtGlobal>

class QButtonGroup;
class QDialogButtonBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The digit-format dialog of a segment digit control: how 0, -1 and an empty
// value are shown, how many places the value is moved left, and to how many
// digits it is filled with leading zeros.
class Dlg100 : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Dlg100)

public:
    // `keta` is the control's digit count; it bounds the shift (0 to keta - 1)
    // and the zero fill (0 to keta).
    Dlg100(QWidget* owner, int keta, qint16 zeroMode, qint16 shift, qint16 fillZero);

    // A zero mode outside 0 to 3 checks no button and comes back unchanged
    // unless the user picks one.
    qint16 zeroMode() const;
    qint16 shift() const;
    qint16 fillZero() const;

    QRadioButton* zeroModeButton(int mode) const;
    QSpinBox* shiftBox() const { return shiftBox_; }
    QSpinBox* fillZeroBox() const { return fillZeroBox_; }
    QPushButton* okButton() const;
    QPushButton* cancelButton() const;

private:
    qint16 initialZeroMode_;
    QButtonGroup* zeroModes_;
    QSpinBox* shiftBox_;
    QSpinBox* fillZeroBox_;
    QDialogButtonBox* buttons_;
};

// Runs the dialog for the digit control `owner`. Returns 1 when the user
// pressed OK, and then leaves the chosen values in the three references;
// otherwise returns 0 and leaves them as they were. Callers read the three
// back in either case.
int Call_dlg100(QWidget* owner, qint16 keta, qint16& zeroMode, qint16& shift, qint16& fillZero);
