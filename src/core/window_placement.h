#pragma once

#include <QList>
#include <QRect>

// Where a remembered window goes on the screens there are now.
namespace WindowPlacement {
// frame as it is when its top edge (where it is dragged) lies on one of screens (their available areas, the
// primary first) and it fits that screen; otherwise moved onto the screen it overlaps most (the primary when
// none), shrunk to fit it and centred on it. An empty list keeps frame.
QRect fit(const QRect& frame, const QList<QRect>& screens);
} // namespace WindowPlacement
