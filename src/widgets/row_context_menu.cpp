/*
 * Opens a per-row context menu for an item view, taking the row under the mouse, or for keyboard
 * events the view's current index.
 */
#include "widgets/row_context_menu.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QMenu>

bool RowContextMenu::popup(QAbstractItemView* view, QContextMenuEvent* event,
                           const std::function<QMenu*(int row)>& make)
{
    QModelIndex index;
    QPoint at;
    if (event->reason() == QContextMenuEvent::Mouse) {
        index = view->indexAt(event->pos());
        at = event->globalPos();
    } else {
        index = view->currentIndex();
        if (index.isValid()) {
            const QRect row = view->visualRect(index.siblingAtColumn(0));
            // For the keyboard, the menu opens 80 pixels into the row's first column at its
            // vertical centre, mapped to global coordinates.
            at = view->viewport()->mapToGlobal(QPoint(row.left() + 80, row.center().y()));
        }
    }
    if (!index.isValid())
        return false;
    view->setCurrentIndex(index);
    QMenu* menu = make(index.row());
    // WA_DeleteOnClose makes the menu free itself on closing, so callers must not keep or delete
    // it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
    return true;
}
