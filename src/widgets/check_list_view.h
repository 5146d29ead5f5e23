#pragma once

#include <QListView>

// A list of check rows (Qt::ItemIsUserCheckable items with Qt::CheckStateRole) whose selection is always
// the set of checked rows. Assistive technology toggles a row through the selection (Qt's accessible
// "Toggle" action selects or deselects the cell), so a selection change made from outside asks the model to
// check or uncheck the row (setData with Qt::CheckStateRole), and every check change the model announces is
// written back to the selection. The user's own mouse and keys never select: the delegate toggles the check
// (a click, Space), and the selection follows.
class CheckListView : public QListView
{
    Q_OBJECT
public:
    explicit CheckListView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // Ctrl+A and the like select nothing: checking every row is the dialog's "Select All".
    void selectAll() override {}

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    static bool isChecked(const QModelIndex& index);
    // The selection of rows first..last set from their check marks.
    void syncRows(int first, int last);
    void syncAll();
    void askChecks(const QItemSelection& ranges, bool checked);

    bool m_syncing = false;
};
