#include "views/clients/clients_table.h"

#include "views/clients/clients_table_delegate.h"
#include "views/clients/clients_table_model.h"
#include "widgets/context_menu_key.h"
#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

ClientsTable::ClientsTable(ClientsTableModel* model, QWidget* parent)
    : QTableView(parent), m_model(model), m_delegate(new ClientsTableDelegate(this))
{
    ContextMenuKey::install();
    setObjectName(QStringLiteral("clientsTable"));
    setAccessibleName(QStringLiteral("Clients"));
    setModel(m_model);
    setItemDelegate(m_delegate);
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setWordWrap(false);
    setAlternatingRowColors(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    setContextMenuPolicy(Qt::DefaultContextMenu);

    // Fixed row heights keep 100,000 rows cheap: nothing is measured per row.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(kRowHeight);

    QHeaderView* header = horizontalHeader();
    header->setAccessibleName(QStringLiteral("Client columns"));
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setFixedHeight(kHeaderHeight);
    header->setMinimumSectionSize(1);
    header->setStretchLastSection(false);

    setStyleSheet(Palette::sheet(QStringLiteral(
        "QTableView { background: white; border: none; font-size: 14px; outline: none; }"
        "QHeaderView { background: @headerGrey; border: none; }"
        "QHeaderView::section { background: @headerGrey; color: @text; font-weight: bold; font-size: 14px;"
        " border: none; border-bottom: 1px solid @border; padding-left: 12px; }"
        "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }"
        "QScrollBar::handle:vertical { background: @trackGrey; border-radius: 3px; min-height: 32px; }"
        "QScrollBar::handle:vertical:hover { background: @hintGrey; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")));

    connect(m_delegate, &ClientsTableDelegate::clientActionTriggered, this,
            [this](int row, ClientAction action) { emit actionRequested(action, row); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { m_hoverIndex = QModelIndex(); });
}

void ClientsTable::applyColumnWidths()
{
    const int available = viewport()->width();
    int total = 0;
    for (int column = 0; column < ClientsTableModel::ColumnCount; ++column)
        total += ClientsTableModel::relativeWidth(column);
    int used = 0;
    int weight = 0;
    for (int column = 0; column < ClientsTableModel::ColumnCount; ++column) {
        weight += ClientsTableModel::relativeWidth(column);
        const int end = available * weight / total; // cumulative, so rounding never drifts
        horizontalHeader()->resizeSection(column, end - used);
        used = end;
    }
}

void ClientsTable::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    applyColumnWidths();
}

QMenu* ClientsTable::createContextMenu(int row, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("clientContextMenu"));
    menu->setAccessibleName(QStringLiteral("Client actions"));
    for (const ClientAction action : ClientActions::available(m_model->clientAt(row))) {
        QAction* entry =
            menu->addAction(Icons::icon(ClientActions::iconName(action), ClientActions::color(action)),
                            ClientActions::label(action));
        connect(entry, &QAction::triggered, this, [this, action, row] { emit actionRequested(action, row); });
    }
    return menu;
}

void ClientsTable::contextMenuEvent(QContextMenuEvent* event)
{
    QModelIndex index;
    QPoint at;
    if (event->reason() == QContextMenuEvent::Mouse) {
        index = indexAt(event->pos());
        at = event->globalPos();
    } else {
        index = currentIndex();
        if (index.isValid()) {
            const QRect cell = visualRect(index);
            at = viewport()->mapToGlobal(QPoint(viewport()->width() / 4, cell.center().y()));
        }
    }
    if (!index.isValid())
        return;
    selectRow(index.row());
    QMenu* menu = createContextMenu(index.row(), this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
    event->accept();
}

void ClientsTable::updateHover(const QPoint& pos)
{
    const QModelIndex index = indexAt(pos);
    const std::optional<int> action = m_delegate->actionAt(index, visualRect(index), pos);
    if (m_hoverIndex.isValid())
        viewport()->update(visualRect(m_hoverIndex));
    m_delegate->setHover(index, action);
    m_hoverIndex = action ? index : QModelIndex();
    if (m_hoverIndex.isValid())
        viewport()->update(visualRect(m_hoverIndex));
    if (action)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}

void ClientsTable::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    updateHover(event->position().toPoint());
}

void ClientsTable::leaveEvent(QEvent* event)
{
    QTableView::leaveEvent(event);
    updateHover(QPoint(-1, -1));
}
