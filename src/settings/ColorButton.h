#pragma once

#include <QPushButton>

// A colour button of the options dialog: a button without caption whose face
// is its colour (0x00BBGGRR). Clicking it is the dialog's business.
class ColorButton : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColorButton)

public:
    explicit ColorButton(QWidget* parent = nullptr);

    quint32 Color() const { return color_; }
    // Kept whole, the high byte too, so a value read from the settings file
    // is written back unchanged; only the low three bytes are shown.
    void SetColor(quint32 color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    quint32 color_ = 0;
};
