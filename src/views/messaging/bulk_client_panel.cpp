/*
 * Builds the bordered card that holds the "Select All" box, a divider and the client check list
 * over a BulkClientListModel. Clicks on the box and on rows leave the selection alone and go out
 * as selectAllToggled and clientToggled. refresh then re-reads the label, the box's tick and every
 * row's tick from the selection. fitList runs on every model reset, so the list's height follows
 * the number of rows that pass the search, up to the panel's maximum.
 */
#include "views/messaging/bulk_client_panel.h"

#include "views/messaging/bulk_client_list_model.h"
#include "views/messaging/bulk_selection.h"
#include "widgets/check_list_view.h"
#include "widgets/palette.h"

#include <QCheckBox>
#include <QFrame>
#include <QVBoxLayout>

BulkClientPanel::BulkClientPanel(const BulkSelection& selection, QWidget* parent)
    : QWidget(parent), m_selection(&selection)
{
    setObjectName(QStringLiteral("bulkClientPanel"));
    // Without this attribute a plain QWidget subclass does not paint the style sheet's background
    // and border.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Palette::sheet(QStringLiteral(
        "#bulkClientPanel { background: white; border: 1px solid @border; border-radius: 8px; }")));
    setMaximumHeight(kMaxHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);

    m_selectAll = new QCheckBox(this);
    m_selectAll->setObjectName(QStringLiteral("selectAllBox"));
    m_selectAll->setStyleSheet(
        Palette::sheet(QStringLiteral("font-weight: 600; color: @text; padding: 4px;")));
    // The tab decides what a tick means; the box then shows the selection.
    connect(m_selectAll, &QCheckBox::clicked, this, [this] {
        // clicked fires only on user clicks, so setChecked in refresh cannot loop back here.
        // refresh runs after the handlers and overrides the box's own toggle: with no clients a
        // click ticks the box, allSelected is false, and it is unticked again.
        emit selectAllToggled();
        refresh();
    });
    layout->addWidget(m_selectAll);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(Palette::sheet(QStringLiteral("color: @border;")));
    layout->addWidget(divider);

    m_model = new BulkClientListModel(selection, this);
    m_list = new CheckListView(this);
    m_list->setObjectName(QStringLiteral("bulkClientList"));
    m_list->setAccessibleName(QStringLiteral("Clients"));
    m_list->setModel(m_model);
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setStyleSheet(Palette::sheet(QStringLiteral(
        "QListView { background: white; } QListView::item { padding: 4px 6px; color: @text; } "
        "QListView::item:hover { background: @lightBlue; } QListView::item:selected { background: white; "
        "color: @text; }")));
    connect(m_model, &BulkClientListModel::toggled, this, &BulkClientPanel::clientToggled);
    // Each search or reload resets the model, so the list grows or shrinks to fit the rows that
    // pass the filter.
    connect(m_model, &QAbstractItemModel::modelReset, this, &BulkClientPanel::fitList);
    layout->addWidget(m_list, 1);
    fitList();
    refresh();
}

void BulkClientPanel::reloadClients()
{
    m_model->reloadClients();
    // The "Select All" count and tick depend on the client list, so they are redrawn along with
    // the rows.
    refresh();
}

void BulkClientPanel::setQuery(const QString& text)
{
    m_model->setQuery(text);
}

void BulkClientPanel::refresh()
{
    m_selectAll->setText(m_selection->selectAllLabel());
    m_selectAll->setAccessibleName(m_selection->selectAllLabel());
    m_selectAll->setChecked(m_selection->allSelected());
    m_model->refreshChecks();
}

void BulkClientPanel::fitList()
{
    // As high as its rows, within the panel's limit (the list scrolls beyond).
    const int rows = m_model->rowCount();
    // The first row's height is used for all rows (uniform item sizes); qMax keeps it at least 1
    // when the hint is zero.
    const int rowHeight = rows > 0 ? qMax(1, m_list->sizeHintForRow(0)) : 0;
    // The list gets what is left of kMaxHeight after the box's height and 24 more pixels. With a
    // 30-pixel box, room is 196; 3 rows of 22 give 68, while 10 rows give 222, clamped to 196 so
    // the list scrolls.
    const int room = kMaxHeight - m_selectAll->sizeHint().height() - 24;
    m_list->setFixedHeight(qBound(0, rows * rowHeight + 2, room));
}
