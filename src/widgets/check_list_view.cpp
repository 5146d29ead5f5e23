/*
 * Keeps a list view's selection equal to its checked rows in both directions. Model signals about
 * check changes, resets, removals, layout changes and insertions lead to syncRows, which writes
 * the check marks into the selection while m_syncing is set. selectionChanged ignores those
 * changes and treats any other change as a request, passing it to the model through setData and
 * then resyncing each touched row.
 */
#include "widgets/check_list_view.h"

#include <QScopedValueRollback>

CheckListView::CheckListView(QWidget* parent) : QListView(parent)
{
    setSelectionMode(QAbstractItemView::MultiSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
}

void CheckListView::setModel(QAbstractItemModel* model)
{
    if (QAbstractItemModel* old = this->model())
        disconnect(old, nullptr, this, nullptr);
    QListView::setModel(model);
    if (!model)
        return;
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                // An empty roles list means any role may have changed, so it counts as a possible
                // check change.
                if (roles.isEmpty() || roles.contains(Qt::CheckStateRole))
                    syncRows(topLeft.row(), bottomRight.row());
            });
    // Rows going away leave the selection without asking the model to uncheck them.
    const auto hold = [this] { m_syncing = true; };
    // Once the model has settled, the whole selection is rebuilt from the checks rather than
    // patched.
    const auto resync = [this] {
        m_syncing = false;
        syncAll();
    };
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, hold);
    connect(model, &QAbstractItemModel::modelReset, this, resync);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, hold);
    connect(model, &QAbstractItemModel::rowsRemoved, this, resync);
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, hold);
    connect(model, &QAbstractItemModel::layoutChanged, this, resync);
    connect(model, &QAbstractItemModel::rowsInserted, this, &CheckListView::syncAll);
    syncAll();
}

QItemSelectionModel::SelectionFlags CheckListView::selectionCommand(const QModelIndex&, const QEvent*) const
{
    // NoUpdate means clicks and keys never change the selection directly; it changes only through
    // syncRows or from outside.
    return QItemSelectionModel::NoUpdate;
}

bool CheckListView::isChecked(const QModelIndex& index)
{
    return index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void CheckListView::syncRows(int first, int last)
{
    QItemSelectionModel* selection = selectionModel();
    if (!selection || !model())
        return;
    // The guard sets m_syncing for this call and restores the earlier value on return, so a call
    // nested under another guard leaves it set.
    QScopedValueRollback<bool> guard(m_syncing, true);
    if (first == last) {
        const QModelIndex index = model()->index(first, modelColumn(), rootIndex());
        if (isChecked(index) != selection->isSelected(index))
            selection->select(index,
                              isChecked(index) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
        return;
    }
    // Many rows at once ("Select All" over a long list): the runs of checked rows, in one change.
    QItemSelection checked;
    int runStart = -1;
    // Running one past last closes a run that reaches the end: with rows 2, 3 and 5 checked in
    // 0..5, runs 2..3 and 5..5 are collected.
    for (int row = first; row <= last + 1; ++row) {
        const bool on = row <= last && isChecked(model()->index(row, modelColumn(), rootIndex()));
        if (on && runStart < 0)
            runStart = row;
        if (!on && runStart >= 0) {
            checked.select(model()->index(runStart, modelColumn(), rootIndex()),
                           model()->index(row - 1, modelColumn(), rootIndex()));
            runStart = -1;
        }
    }
    const QItemSelection range(model()->index(first, modelColumn(), rootIndex()),
                               model()->index(last, modelColumn(), rootIndex()));
    // When the range covers every row, one ClearAndSelect replaces the whole selection; otherwise
    // the range is deselected and its checked runs reselected, leaving rows outside it untouched.
    if (first == 0 && last == model()->rowCount(rootIndex()) - 1) {
        selection->select(checked, QItemSelectionModel::ClearAndSelect);
        return;
    }
    selection->select(range, QItemSelectionModel::Deselect);
    selection->select(checked, QItemSelectionModel::Select);
}

void CheckListView::syncAll()
{
    if (!model())
        return;
    const int rows = model()->rowCount(rootIndex());
    // With no rows there is no range for syncRows, so the selection is simply cleared.
    if (rows == 0) {
        if (selectionModel()) {
            QScopedValueRollback<bool> guard(m_syncing, true);
            selectionModel()->clearSelection();
        }
        return;
    }
    syncRows(0, rows - 1);
}

void CheckListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QListView::selectionChanged(selected, deselected);
    if (m_syncing)
        return;
    // From outside (assistive technology): the model decides, then the selection shows what it decided.
    askChecks(selected, true);
    askChecks(deselected, false);
}

void CheckListView::askChecks(const QItemSelection& ranges, bool checked)
{
    // Each index reaches the model only when its check differs, then is synced alone, which puts
    // the selection back if the model did not accept the change.
    for (const QModelIndex& index : ranges.indexes()) {
        if (index.isValid() && isChecked(index) != checked)
            model()->setData(index, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        if (index.isValid())
            syncRows(index.row(), index.row());
    }
}
