#pragma once

#include <QColor>
#include <QGroupBox>

// A frame of the console: an etched outline under an optional caption, in
// the frame's own back and caption colours. Children are placed by hand.
class PanelFrame : public QGroupBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PanelFrame)

public:
    explicit PanelFrame(const QString& caption = QString(), QWidget* parent = nullptr);

    QColor backColor() const { return backColor_; }
    void setBackColor(const QColor& color);
    QColor captionColor() const { return captionColor_; }
    void setCaptionColor(const QColor& color);

    // Where the outline's top edge runs: through the middle of the caption
    // line, also when there is no caption.
    int outlineTop() const;

signals:
    // A double-click on the frame's own surface, not on one of its controls.
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QColor backColor_ = Qt::black;
    QColor captionColor_ = Qt::white;
};
