#pragma once

#include "views/clients/campaign_choice.h"

#include <QWidget>

class CampaignListModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QStackedLayout;

// The campaign step of the add-client dialog: while the campaigns load only a progress indicator;
// then "Select Campaigns (Optional)", the search field, "Select All", a divider and the list (at most 200
// high), or "No campaigns available" when the filtered list is empty.
class CampaignSelectionView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kListMaxHeight = 200;

    explicit CampaignSelectionView(QWidget* parent = nullptr);

    CampaignChoice& choice() { return m_choice; }
    const CampaignChoice& choice() const { return m_choice; }

    void setLoading(bool loading);
    bool isLoading() const { return m_isLoading; }
    void setCampaigns(QList<Campaign> campaigns);

    QLineEdit* searchField() const { return m_search; }
    QCheckBox* selectAllBox() const { return m_selectAll; }
    QListView* list() const { return m_list; }
    QLabel* emptyLabel() const { return m_empty; }

private:
    void refilter();
    void syncSelectAll();

    CampaignChoice m_choice;
    bool m_isLoading = false;
    QStackedLayout* m_pages;
    QWidget* m_loadingPage;
    QWidget* m_contentPage;
    QLineEdit* m_search;
    QCheckBox* m_selectAll;
    CampaignListModel* m_model;
    QListView* m_list;
    QLabel* m_empty;
};
