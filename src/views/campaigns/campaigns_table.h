#pragma once

#include "views/campaigns/campaign_action.h"

#include <QTableView>

class CampaignsTableDelegate;
class CampaignsTableModel;
class QMenu;

// The campaigns table: "Name", "Users" and "Actions" at relative widths 3, 2 and 3, fixed-height rows painted
// by one delegate, and the row's actions also in a context menu (right click, or the Menu key on the current
// row), where assistive technology finds them.
class CampaignsTable : public QTableView
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 60;
    static constexpr int kHeaderHeight = 48;
    static constexpr int kCornerRadius = 12;

    explicit CampaignsTable(CampaignsTableModel* model, QWidget* parent = nullptr);

    CampaignsTableModel* campaignsModel() const { return m_model; }
    CampaignsTableDelegate* delegate() const { return m_delegate; }

    // The context menu of a row; its entries emit actionRequested. The caller owns it.
    QMenu* createContextMenu(int row, QWidget* parent);

signals:
    void actionRequested(CampaignAction action, int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void applyColumnWidths();
    void updateHover(const QPoint& pos);

    CampaignsTableModel* m_model;
    CampaignsTableDelegate* m_delegate;
    QModelIndex m_hoverIndex;
};
