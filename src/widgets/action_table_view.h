#pragma once

#include "widgets/row_hover.h"

#include <QTableView>

class QMenu;
class RowActionsDelegate;

// A table whose rows carry a RowActionsDelegate's icon buttons: fixed-height rows (nothing is measured per
// row, so long lists stay cheap), one selected row at a time, a fixed header, the hand cursor over a button,
// and the row's context menu — right click, or the Menu key or Shift+F10 on the current row — built by the
// subclass with the same actions as the buttons. The table is one Tab stop; the arrow keys move inside it.
// At any width the actions column stays whole, so every row's buttons can be reached. Columns given a
// minimum width keep it (and their whole title): below that the table scrolls sideways instead of cutting
// every text to "…".
class ActionTableView : public QTableView
{
    Q_OBJECT
public:
    ActionTableView(int rowHeight, int headerHeight, QWidget* parent);

    // The context menu of a row; the caller owns it.
    virtual QMenu* createContextMenu(int row, QWidget* parent) = 0;

    // The widths of columns that share available by weight, except that the actions column keeps at least
    // actionsWidth and every other column at least its entry of minimums (none when missing); the others
    // shrink and elide their texts. When the minimums do not fit, the widths add up to more than available.
    static QList<int> columnWidths(int available, const QList<int>& weights, int actionsColumn,
                                   int actionsWidth, const QList<int>& minimums = {});

protected:
    // Paints the cells and the buttons; hover follows the mouse.
    void setActionsDelegate(RowActionsDelegate* delegate);
    // Sizes the columns by weight on every resize, keeping actionsWidth for the actions column and, for a
    // column with an entry in minimumWidths, that width or its title's, whichever is wider.
    void setColumnWeights(const QList<int>& weights, int actionsWidth, const QList<int>& minimumWidths = {});

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Room a column title needs beyond its text: the header's left padding and a little after.
    static constexpr int kHeaderTextMargin = 20;

    void updateHover(const QPoint& pos);
    void applyColumnWidths();

    RowActionsDelegate* m_actions = nullptr;
    RowHover m_hover;
    QList<int> m_weights;
    QList<int> m_minimumWidths;
    int m_actionsWidth = 0;
};
