#pragma once

#include <QStyledItemDelegate>

// Draws one history row: a round badge (a check mark when delivered, a send icon otherwise), the address
// with a grey tag naming the device, the body in at most two lines cut with an ellipsis, the time, and at
// the right a status chip (light green when delivered, light blue otherwise); a divider under every row but
// the last. Every row has the same height, so long lists lay out at once.
class MessageHistoryDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 100;
    static constexpr int kBodyLines = 2;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
