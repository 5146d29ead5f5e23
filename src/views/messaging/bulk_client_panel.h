#pragma once

#include <QWidget>

class BulkClientListModel;
class BulkSelection;
class CheckListView;
class QCheckBox;

// The panel under the bulk tab's search field, at most 250 high: "Select All (n)", a divider, and one
// check row per client that passes the search (name over mobile number). Ticks only ask: selectAllToggled
// and clientToggled; the tab changes the selection and calls refresh.
class BulkClientPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxHeight = 250;

    // selection belongs to the caller and outlives the panel.
    BulkClientPanel(const BulkSelection& selection, QWidget* parent);

    QCheckBox* selectAllBox() const { return m_selectAll; }
    CheckListView* list() const { return m_list; }
    BulkClientListModel* model() const { return m_model; }

    // After the clients changed.
    void reloadClients();
    void setQuery(const QString& text);
    // After the selection changed: the check marks and "Select All".
    void refresh();

signals:
    void selectAllToggled();
    void clientToggled(const QString& number, bool checked);

private:
    void fitList();

    const BulkSelection* m_selection;
    QCheckBox* m_selectAll;
    CheckListView* m_list;
    BulkClientListModel* m_model;
};
