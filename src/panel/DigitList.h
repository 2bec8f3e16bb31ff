#pragma once

#include <QListWidget>

// One number wheel of the route and section entry: a list of the digits
// "0" to "9" exactly one item tall, without scroll bars. The wheel turns it
// one digit per notch; a click or the arrow keys select the digit in view.
// Once a digit is chosen, one always is, as on the device.
class DigitList : public QListWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DigitList)

public:
    explicit DigitList(QWidget* parent = nullptr);

    // The selected digit, -1 when none is.
    int selectedDigit() const;
    // The digit scrolled into view.
    int digitInView() const;
    // Chooses `digit` (0..9) as a click on it would, scrolled into view; a
    // Click also when it was chosen already.
    void ChooseDigit(int digit);

signals:
    // The list's Click: a left click on a digit, also on the one already
    // chosen, and every other change of the chosen digit (the keys).
    void Click();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ScrollToDigit(int digit);
    void SelectionChanged();

    int wheelRemainder_ = 0;
    // The digit last chosen, -1 until the first choice.
    int chosen_ = -1;
};
