/*
 * Decides whether enough of a window's grip shows on one screen and, if not, moves the frame onto
 * a screen. Keep returns the saved place at the first screen that holds the grip; only when none
 * does are the screens ranked, by overlap and then by distance.
 */
#include "WindowReach.h"

#include <algorithm>
#include <limits>

namespace WindowReach {

namespace {

bool Holds(const QRect& screen, const QRect& grip, const QSize& least)
{
    const QRect on = screen.intersected(grip);
    return !on.isEmpty() && on.width() >= std::min(least.width(), grip.width())
           && on.height() >= std::min(least.height(), grip.height());
}

qint64 Distance(const QRect& a, const QRect& b)
{
    // Overlap along an axis counts as 0; a screen whose right() is 1919 and a frame starting at
    // 2000 give 81.
    const qint64 dx = std::max({qint64(0), qint64(a.left()) - b.right(), qint64(b.left()) - a.right()});
    const qint64 dy = std::max({qint64(0), qint64(a.top()) - b.bottom(), qint64(b.top()) - a.bottom()});
    return dx * dx + dy * dy;
}

int Clamp(int value, int low, int high)
{
    // A frame larger than the screen keeps its top-left edge on it.
    return high < low ? low : std::clamp(value, low, high);
}

}  // namespace

QPoint Keep(const QRect& frame, const Grip& grip, const QList<QRect>& screens)
{
    const QRect gripRect = grip.rect.translated(frame.topLeft());
    for (const QRect& screen : screens)
        if (Holds(screen, gripRect, grip.least))
            return frame.topLeft();
    if (screens.isEmpty())
        return frame.topLeft();

    const QRect* best = &screens.first();
    qint64 bestArea = -1;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const QRect& screen : screens) {
        const QRect on = screen.intersected(frame);
        const qint64 area = on.isEmpty() ? 0 : qint64(on.width()) * on.height();
        const qint64 distance = Distance(screen, frame);
        // For a frame off every screen all areas are 0, so the distance decides.
        if (area > bestArea || (area == bestArea && distance < bestDistance)) {
            best = &screen;
            bestArea = area;
            bestDistance = distance;
        }
    }
    // right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919, a frame 400
    // wide at x 2000 goes to 1520.
    return {Clamp(frame.x(), best->left(), best->right() + 1 - frame.width()),
            Clamp(frame.y(), best->top(), best->bottom() + 1 - frame.height())};
}

}  // namespace WindowReach
