#pragma once

#include "views/campaigns/member_row.h"

#include <QListView>

class MemberCheckListModel;

// The scrolling list of check rows in the campaign dialogs, at most maxHeight high (fixedHeight: always that
// high). checkToggled reports a click on a row; the dialog decides and calls updateChecks.
class MemberCheckList : public QListView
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
