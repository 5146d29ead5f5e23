#pragma once

#include "views/customers/customer_action.h"
#include "views/customers/customer_card_layout.h"
#include "views/customers/info_chip.h"

#include <QHash>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <optional>

class QAbstractItemView;
class CustomerListModel;

// Paints each customer of the list as a card (no widget per row): the avatar, the name with its status and
// plan chips, the e-mail, the one status button and the icon buttons, and the wrapping info chips. A click
// on a button (press and release on the same one) emits actionTriggered; hovering a button shows its label
// as a tooltip. A row's height follows the view's width (the chips wrap); the chips' texts and widths are
// computed once per customer and kept until the customer's values or the view's font change.
class CustomerCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    CustomerCardDelegate(CustomerListModel* model, QAbstractItemView* view);

    // The layout of row drawn in the row rectangle rect.
    CustomerCardLayout layoutOf(int row, const QRect& rect) const;
    // The button drawn as hovered (none when action is empty).
    void setHover(const QModelIndex& index, std::optional<CustomerAction> action);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

signals:
    void actionTriggered(int row, CustomerAction action);

private:
    const CustomerCardLayout::MeasuredChips& chipsOf(int row) const;
    // The fonts follow the view's (its style sheet settles it only once the view is shown).
    const CustomerCardLayout::Fonts& fonts() const;
    // rect with the width every row is laid out at: the viewport's, so that heights and paint agree.
    QRect rowRect(const QRect& rect) const;
    void paintChips(QPainter* painter, const CustomerCardLayout& layout, const User& user) const;
    void paintButtons(QPainter* painter, const CustomerCardLayout& layout, int row, qreal ratio) const;

    CustomerListModel* m_model;
    QAbstractItemView* m_view;
    mutable QFont m_baseFont;
    mutable CustomerCardLayout::Fonts m_fonts;
    // Per customer id, measured again when the record's values or the fonts change: a new filter, a new
    // sort or a reload of the same records measures nothing.
    mutable QHash<qint64, CustomerCardLayout::MeasuredChips> m_chips;
    QPersistentModelIndex m_hoverIndex;
    std::optional<CustomerAction> m_hoverAction;
    QPersistentModelIndex m_pressedIndex;
    std::optional<CustomerAction> m_pressedAction;
};
