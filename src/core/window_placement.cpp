/*
 * Decides whether a remembered frame may stay where it is. The first pass keeps the frame if any
 * screen shows its whole grab strip height, enough of its width, and also fits the frame.
 * Otherwise the screen with the largest overlap is chosen, or the first when none overlaps. The
 * frame is then shrunk and centred on it.
 */
#include "core/window_placement.h"

#include <algorithm>

namespace {
// How much of the top edge must be on a screen for the window to be reachable.
constexpr int kGrabHeight = 32;
constexpr int kGrabWidth = 120;

qint64 area(const QRect& r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}
} // namespace

QRect WindowPlacement::fit(const QRect& frame, const QList<QRect>& screens)
{
    if (screens.isEmpty() || !frame.isValid())
        return frame;
    // The top 32 pixels of the frame, or the whole frame when it is shorter.
    const QRect grab(frame.left(), frame.top(), frame.width(), std::min(kGrabHeight, frame.height()));
    for (const QRect& screen : screens) {
        const QRect seen = screen.intersected(grab);
        const bool reachable =
            seen.height() == grab.height() && seen.width() >= std::min(kGrabWidth, frame.width());
        if (reachable && frame.width() <= screen.width() && frame.height() <= screen.height())
            return frame;
    }
    const QRect* target = &screens.first();
    qint64 best = 0;
    // A strict > keeps the earlier screen on ties and the first screen when nothing overlaps.
    for (const QRect& screen : screens)
        if (const qint64 overlap = area(screen.intersected(frame)); overlap > best) {
            best = overlap;
            target = &screen;
        }
    // Each side is bounded on its own: a 2000x900 frame on a 1600x1000 screen becomes 1600x900,
    // centred.
    QRect placed(QPoint(0, 0), frame.size().boundedTo(target->size()));
    placed.moveCenter(target->center());
    return placed;
}
