#include "PreviewPicture.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// A plug-in may ask for any size; this keeps the image within what a screen
// can show and never empty, so the copy always has a picture to take.
constexpr int kMaxSide = 4096;

QSize Bounded(const QSize& size)
{
    return QSize(qBound(1, size.width(), kMaxSide), qBound(1, size.height(), kMaxSide));
}

}  // namespace

PreviewPicture::PreviewPicture(const QSize& size, QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setPictureSize(size);
}

void PreviewPicture::setPictureSize(const QSize& size)
{
    picture_ = QImage(Bounded(size), QImage::Format_RGB32);
    picture_.fill(Qt::white);
    setFixedSize(picture_.size());
    update();
}

void PreviewPicture::clearToWhite()
{
    picture_.fill(Qt::white);
    update();
}

void PreviewPicture::paintEvent(QPaintEvent*)
{
    // Unscaled: on a dense screen the painter's device pixel ratio enlarges
    // it by nearest neighbour, so the ticket's dots stay crisp.
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

void PreviewPicture::mousePressEvent(QMouseEvent* event)
{
    emit MouseDown(event->button(), event->globalPosition().toPoint());
    QWidget::mousePressEvent(event);
}
