#pragma once

#include <QColor>
#include <QPushButton>

// A button of the console drawn in the classic raised style, in its own face
// and text colours, with a word-wrapped caption. Checkable, it is the
// console's graphical check box or option button, drawn pressed while set.
// A mask (the keypad's rounded outline) cuts away whatever lies outside it.
class GraphicalButton : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GraphicalButton)

public:
    explicit GraphicalButton(const QString& caption, QWidget* parent = nullptr);

    QColor backColor() const { return backColor_; }
    void setBackColor(const QColor& color);
    QColor foreColor() const { return foreColor_; }
    void setForeColor(const QColor& color);

    // Drawn pressed: held down or, when checkable, set.
    bool drawnPressed() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor backColor_;
    QColor foreColor_ = Qt::black;
};
