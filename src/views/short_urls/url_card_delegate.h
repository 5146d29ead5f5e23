#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// Draws one short link as a card: the title (bold, when there is one) over the original address (grey,
// one line) with a red delete button at their right; a divider; the short link in small monospace text on a
// light grey box with a copy button; the clicks and the creation date.
class UrlCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit UrlCardDelegate(QAbstractItemView* view);

    // The card's buttons, for the card drawn in rowRect.
    static QRect deleteButtonRect(const QRect& rowRect, bool hasTitle);
    static QRect copyButtonRect(const QRect& rowRect, bool hasTitle);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QAbstractItemView* m_view;
};
