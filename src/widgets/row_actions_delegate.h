#pragma once

#include <QColor>
#include <QPersistentModelIndex>
#include <QRect>
#include <QStyledItemDelegate>

#include <optional>

// Paints every cell of a table with row actions: plain elided text over a light bottom border, and in the
// actions column the row's icon buttons (no widget per row). A click on a button (press and release on the
// same one) emits actionTriggered; hovering a button shows its tooltip. Actions are the subclass's enum
// values as int.
class RowActionsDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Sizes of the cells and their buttons.
    struct Metrics
    {
        int buttonSize;
        int iconSize;
        int buttonGap;
        int cellPadding;    // before the text
        int buttonsStart;   // from the cell's left edge to the first button
        int textEndPadding; // after the text
        QColor borderColor;
        bool buttonPressSelectsRow; // false: a press on a button leaves the selection alone
    };

    // How one button looks: a tinted icon over an optional (hover) background.
    struct ButtonLook
    {
        QString icon; // a name for Icons
        QColor iconColor;
        QColor background; // transparent: none
        QColor hoverBackground;
        qreal cornerRadius; // half the button size: a circle
    };

    RowActionsDelegate(int actionColumn, const Metrics& metrics, QObject* parent);

    // The rectangles of count buttons inside an actions cell.
    static QList<QRect> buttonRects(const Metrics& metrics, const QRect& cell, qsizetype count);
    // The width an actions cell needs to show count buttons whole, with the same margin on both sides.
    static int actionsWidth(const Metrics& metrics, qsizetype count);

    int actionColumn() const { return m_actionColumn; }
    // The action of the button at pos (view coordinates) in the cell index drawn at cell, if any.
    std::optional<int> actionAt(const QModelIndex& index, const QRect& cell, const QPoint& pos) const;
    // The button drawn as hovered (none when action is empty).
    void setHover(const QModelIndex& index, std::optional<int> action);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

signals:
    void actionTriggered(int row, int action);

protected:
    // The actions of index's row, in button order.
    virtual QList<int> rowActions(const QModelIndex& index) const = 0;
    virtual ButtonLook lookOf(int action) const = 0;
    // Empty: the button has no tooltip.
    virtual QString tooltipOf(int action) const = 0;

private:
    QRect textRect(const QRect& cell) const;
    bool textHelpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                       const QModelIndex& index);
    void paintActions(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    int m_actionColumn;
    Metrics m_metrics;
    QPersistentModelIndex m_hoverIndex;
    std::optional<int> m_hoverAction;
    QPersistentModelIndex m_pressedIndex;
    std::optional<int> m_pressedAction;
};
