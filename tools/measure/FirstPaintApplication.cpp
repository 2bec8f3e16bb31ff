/*
 * Passes each event on to QApplication and stamps the monotonic clock once, after the first paint
 * event whose receiver the target accepts.
 */
#include "FirstPaintApplication.h"

#include "SeparateRuns.h"

#include <QEvent>

FirstPaintApplication::FirstPaintApplication(int& argc, char** argv, Target target)
    : QApplication(argc, argv),
      target_(std::move(target))
{
}

bool FirstPaintApplication::notify(QObject* receiver, QEvent* event)
{
    // Asked before the delivery, while the receiver surely exists.
    const bool watched = paintNs_ == 0 && event->type() == QEvent::Paint && target_ && target_(receiver);
    const bool handled = QApplication::notify(receiver, event);
    // Checked again because a paint delivered inside this one may already have taken the reading.
    if (watched && paintNs_ == 0) {
        paintNs_ = MonotonicNs();
        if (onFirstPaint)
            onFirstPaint();
    }
    return handled;
}
