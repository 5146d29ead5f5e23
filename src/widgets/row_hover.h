#pragma once

#include <QPersistentModelIndex>

class QAbstractItemView;

// The row of an item view whose drawn button is under the mouse: repaints the row it leaves and the row it
// enters, and shows the hand cursor over a button. A model reset forgets it.
class RowHover
{
public:
    explicit RowHover(QAbstractItemView* view) : m_view(view) {}

    // index: the row under the mouse (invalid: none); overButton: whether one of its buttons is.
    void moveTo(const QModelIndex& index, bool overButton);

private:
    QAbstractItemView* m_view;
    QPersistentModelIndex m_index;
};
