#pragma once

#include <QCheckBox>

// A check box of the console, whose focus mark is a dotted frame around its
// caption in the caption's own colour, so that it shows on any back colour
// (深夜料金 is light yellow on navy, where the style's dark mark is lost).
class ConsoleCheckBox : public QCheckBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConsoleCheckBox)

public:
    explicit ConsoleCheckBox(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
