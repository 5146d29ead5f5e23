/*
 * Tracks the row whose button is hovered, repainting the rows it leaves and enters and setting the
 * cursor.
 */
#include "widgets/row_hover.h"

#include <QAbstractItemView>

void RowHover::moveTo(const QModelIndex& index, bool overButton)
{
    QWidget* viewport = m_view->viewport();
    // The old row is repainted before it is forgotten, clearing its hover look.
    if (m_index.isValid())
        viewport->update(m_view->visualRect(m_index));
    m_index = overButton ? QPersistentModelIndex(index) : QPersistentModelIndex();
    if (m_index.isValid())
        viewport->update(m_view->visualRect(m_index));
    if (overButton)
        viewport->setCursor(Qt::PointingHandCursor);
    else
        viewport->unsetCursor();
}
