#pragma once

#include <QImage>
#include <QWidget>

// picSeirikenPrev: a white, borderless picture that keeps what is drawn on
// it in its own image and is always exactly as large as that image.
class PreviewPicture : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PreviewPicture)

public:
    explicit PreviewPicture(const QSize& size, QWidget* parent = nullptr);

    const QImage& picture() const { return picture_; }
    QImage& picture() { return picture_; }

    // A new white picture of this size; the widget takes its size.
    void setPictureSize(const QSize& size);
    void clearToWhite();

signals:
    void MouseDown(Qt::MouseButton button, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage picture_;
};
