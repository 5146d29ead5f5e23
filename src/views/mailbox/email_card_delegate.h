#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// Draws one e-mail as a card: light blue when unread, else white; the leading icon; the first line (bold
// when unread) with the date at its right; the subject on one line (bold when unread); up to two grey lines
// of the body; a red delete button at the right end.
class EmailCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit EmailCardDelegate(QAbstractItemView* view);

    // The delete button of the card drawn in rowRect.
    static QRect deleteButtonRect(const QRect& rowRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QAbstractItemView* m_view;
};
