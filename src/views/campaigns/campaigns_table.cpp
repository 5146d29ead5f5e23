#include "views/campaigns/campaigns_table.h"

#include "views/campaigns/campaigns_table_delegate.h"
#include "views/campaigns/campaigns_table_model.h"
#include "widgets/context_menu_key.h"
#include "widgets/palette.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPainterPath>

CampaignsTable::CampaignsTable(CampaignsTableModel* model, QWidget* parent)
    : QTableView(parent), m_model(model), m_delegate(new CampaignsTableDelegate(this))
{
    ContextMenuKey::install();
    setObjectName(QStringLiteral("campaignsTable"));
    setAccessibleName(QStringLiteral("Campaigns"));
    setModel(model);
    setItemDelegate(m_delegate);
    setMouseTracking(true);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setFixedHeight(kHeaderHeight);
    horizontalHeader()->setAccessibleName(QStringLiteral("Campaign columns"));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    setStyleSheet(Palette::sheet(QStringLiteral(
        "QTableView { background: white; border: none; font-size: 14px; outline: none; }"
        "QHeaderView::section { background: @headerGrey; color: @text; font-weight: bold; font-size: 14px;"
        " border: none; border-bottom: 1px solid @border; padding-left: 16px; }")));
    connect(m_delegate, &CampaignsTableDelegate::campaignActionTriggered, this,
            [this](int row, CampaignAction action) { emit actionRequested(action, row); });
}

QMenu* CampaignsTable::createContextMenu(int row, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("campaignContextMenu"));
    for (CampaignAction action : allCampaignActions()) {
        QAction* entry = menu->addAction(campaignActionLabel(action));
        connect(entry, &QAction::triggered, this, [this, action, row] { emit actionRequested(action, row); });
    }
    return menu;
}

void CampaignsTable::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex index =
        event->reason() == QContextMenuEvent::Mouse ? indexAt(event->pos()) : currentIndex();
    if (!index.isValid())
        return;
    selectRow(index.row());
    QMenu* menu = createContextMenu(index.row(), this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
                          ? event->globalPos()
                          : viewport()->mapToGlobal(visualRect(index).center());
    menu->popup(at);
}

void CampaignsTable::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    applyColumnWidths();
    // The panel around the table has rounded corners: so does the table.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void CampaignsTable::applyColumnWidths()
{
    const int width = viewport()->width();
    const int name = width * 3 / 8;
    const int users = width * 2 / 8;
    setColumnWidth(0, name);
    setColumnWidth(1, users);
    setColumnWidth(2, width - name - users);
}

void CampaignsTable::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    updateHover(event->position().toPoint());
}

void CampaignsTable::leaveEvent(QEvent* event)
{
    QTableView::leaveEvent(event);
    updateHover(QPoint(-1, -1));
}

void CampaignsTable::updateHover(const QPoint& pos)
{
    const QModelIndex index = indexAt(pos);
    const std::optional<int> action = m_delegate->actionAt(index, visualRect(index), pos);
    if (m_hoverIndex.isValid())
        viewport()->update(visualRect(m_hoverIndex));
    m_hoverIndex = action ? index : QModelIndex();
    m_delegate->setHover(m_hoverIndex, action);
    setProperty("clickable", action.has_value());
    viewport()->setCursor(action ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (m_hoverIndex.isValid())
        viewport()->update(visualRect(m_hoverIndex));
}
