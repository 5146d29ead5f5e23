#pragma once

#include <QWidget>

class CampaignFinderCubit;
class CampaignsTable;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// Above the campaigns table: "Search campaigns", "Sort by" (name, members, created) with its direction, and
// the count "n of m campaigns". A click on the "Name" or "Users" header sorts too (again: reversed); the
// table shows the finder's rows and the header its sort.
class CampaignFindBar : public QWidget
{
    Q_OBJECT
public:
    CampaignFindBar(CampaignFinderCubit& finder, CampaignsTable* table, QWidget* parent);

    QLineEdit* searchField() const { return m_search; }
    QComboBox* sortBox() const { return m_sort; }
    QToolButton* directionButton() const { return m_direction; }
    QLabel* countLabel() const { return m_count; }

private:
    void render();
    void chooseSort();

    CampaignFinderCubit& m_finder;
    CampaignsTable* m_table;
    QLineEdit* m_search;
    QComboBox* m_sort;
    QToolButton* m_direction;
    QLabel* m_count;
};
