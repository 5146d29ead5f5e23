#pragma once

#include <QStyledItemDelegate>

// Draws one history row: a round badge (a purple inbox for a message that came in, a check mark when
// delivered, a send icon otherwise), the address, the client's name beside it when the number is a client's,
// and a grey tag naming the device, the body in at most two lines cut with an ellipsis, the time, and at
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
    // The badge's icon of a row: "inbox", "check" or "send".
    static QString badgeIcon(const QModelIndex& index);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
