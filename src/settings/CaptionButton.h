#pragma once

#include "CaptionLayout.h"

#include <QPushButton>

// A graphical button whose caption wraps onto more lines when it is wider
// than the button, as the page buttons of the options dialog need.
class CaptionButton : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaptionButton)

public:
    explicit CaptionButton(const QString& caption, QWidget* parent = nullptr);

    // The caption's lines as they are drawn, in button coordinates.
    QList<CaptionLayout::Piece> Lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
