#pragma once

#include <QList>
#include <QStyledItemDelegate>

class QAbstractItemView;

// Draws one message of a device's log as a card: a blue send icon and "Sent to" for type "sent", else a
// green inbox icon and "Received from"; the address in bold, the time at the right, and the body below,
// wrapped to the view's width. Row heights are remembered per row and width (rows never change).
class MessageCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kMoreRowHeight = 52;

    explicit MessageCardDelegate(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int bodyWidth() const;
    int heightOf(const QModelIndex& index, const QFont& base) const;

    QAbstractItemView* m_view;
    mutable QList<int> m_heights; // by row, for m_heightsWidth; 0: not measured yet
    mutable int m_heightsWidth = -1;
};
