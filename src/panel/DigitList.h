#pragma once

#include <QListWidget>

// One number wheel of the route and section entry: a list of the digits
// "0" to "9" exactly one item tall, without scroll bars. The wheel turns it
// one digit per notch; a click or the arrow keys select the digit in view.
class DigitList : public QListWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DigitList)

public:
    explicit DigitList(QWidget* parent = nullptr);

    // The selected digit, -1 when none is.
    int selectedDigit() const;
    // The digit scrolled into view.
    int digitInView() const;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ScrollToDigit(int digit);

    int wheelRemainder_ = 0;
};
