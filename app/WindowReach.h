#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a restored window goes so that the operator can still reach it. A
// settings file written at another screen size or scale can hold places off
// every screen; a place that keeps the window's grip on a screen stays
// exactly as saved.
namespace WindowReach {

// The part of the window that must lie on a screen, and how much of it: the
// panel's whole title bar height over at least `least.width()` pixels of its
// width, the board a `least`-sized piece of its face.
struct Grip {
    QRect rect;   // relative to the window's outer frame
    QSize least;  // clipped to the grip's own size
};

// `frame`'s own top-left when its grip lies on one of `screens` (available
// geometries) as required; otherwise the place nearest to it that puts the
// whole frame on the screen it overlaps most, or lies nearest to, as far as
// the frame fits there. No screens: the frame stays.
QPoint Keep(const QRect& frame, const Grip& grip, const QList<QRect>& screens);

}  // namespace WindowReach
