#pragma once

#include "views/campaigns/member_row.h"

#include "widgets/check_list_view.h"

class MemberCheckListModel;

// The scrolling list of check rows in the campaign dialogs, at most maxHeight high (fixedHeight: always that
// high). checkToggled reports a click on a row (or an accessible toggle); the dialog decides and calls
// updateChecks. The selection is the set of checked rows (CheckListView).
class MemberCheckList : public CheckListView
{
    Q_OBJECT
public:
    MemberCheckList(const QString& accessibleName, int maxHeight, bool fixedHeight, QWidget* parent);

    MemberCheckListModel* memberModel() const { return m_model; }
    void setRows(QList<MemberRow> rows);
    void updateChecks(const std::function<bool(qint64)>& isChecked);
    void setAllChecked(bool checked);
    void setChecked(qint64 id, bool checked);

    QSize sizeHint() const override;

signals:
    void checkToggled(qint64 id, bool checked);

private:
    MemberCheckListModel* m_model;
    int m_maxHeight;
    bool m_fixedHeight;
};
