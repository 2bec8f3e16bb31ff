#pragma once

#include <QRadioButton>

// An option button whose caption wraps within the button's width, for the
// long two-line captions of the sound page. The whole button takes clicks.
class WrapRadioButton : public QRadioButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WrapRadioButton)

public:
    explicit WrapRadioButton(const QString& caption, QWidget* parent = nullptr);

    // The text's place inside the button.
    QRect CaptionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};
