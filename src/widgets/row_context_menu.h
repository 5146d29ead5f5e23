#pragma once

#include <functional>

class QAbstractItemView;
class QContextMenuEvent;
class QMenu;

// The context menu of an item view's rows.
class RowContextMenu
{
public:
    // Opens the menu of the row the event is about — the row under the mouse, or for the keyboard (Menu key,
    // Shift+F10) the current row, the menu then placed inside that row — after making it the current row.
    // make builds the menu; it is deleted when it closes. False when the event is about no row.
    static bool popup(QAbstractItemView* view, QContextMenuEvent* event,
                      const std::function<QMenu*(int row)>& make);
};
