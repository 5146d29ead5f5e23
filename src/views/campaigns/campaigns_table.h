#pragma once

#include "views/campaigns/campaign_action.h"
#include "widgets/action_table_view.h"

class CampaignsTableDelegate;
class CampaignsTableModel;

// The campaigns table: "Name", "Users" and "Actions" at relative widths 3, 2 and 3 ("Actions"
// never narrower than its buttons), fixed-height rows painted
// by one delegate, and the row's actions also in a context menu (right click, or the Menu key or Shift+F10 on
// the current row), where assistive technology finds them.
class CampaignsTable : public ActionTableView
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 60;
    static constexpr int kHeaderHeight = 48;
    static constexpr int kCornerRadius = 12;

    explicit CampaignsTable(CampaignsTableModel* model, QWidget* parent = nullptr);

    CampaignsTableModel* campaignsModel() const { return m_model; }
    CampaignsTableDelegate* delegate() const { return m_delegate; }

    // The context menu of a row; its entries emit actionRequested, then "Export members" emits
    // exportMembersRequested. The caller owns it.
    QMenu* createContextMenu(int row, QWidget* parent) override;

signals:
    void actionRequested(CampaignAction action, int row);
    void exportMembersRequested(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CampaignsTableModel* m_model;
    CampaignsTableDelegate* m_delegate;
};
