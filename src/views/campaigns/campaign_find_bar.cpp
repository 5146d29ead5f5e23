/*
 * Builds the search and sort strip above the campaigns table and keeps it and the table in step
 * with CampaignFinderCubit. User input goes to the finder: typing, picking a sort key, flipping
 * the direction, or clicking a sortable header. Each finder change runs render, which pushes the
 * finder's rows into the table model. It also copies the sort into the combo box, the direction
 * button and the header's sort indicator. Signal blockers keep those copied-back updates from
 * firing signals of their own. The constructor calls render once, so the current state shows
 * before any change arrives.
 */
#include "views/campaigns/campaign_find_bar.h"

#include "widgets/screen_shortcuts.h"

#include "blocs/campaigns/campaign_finder_cubit.h"
#include "views/campaigns/campaigns_table.h"
#include "views/campaigns/campaigns_table_model.h"
#include "widgets/field_combo_box.h"
#include "widgets/flow_layout.h"
#include "widgets/palette.h"
#include "widgets/search_count.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace {
constexpr int kControlHeight = 36;

// Maps a sort key to the header column that shows it. ServiceOrder and Created have no column and
// get -1, so no column shows the indicator.
int columnOf(CampaignSortKey key)
{
    if (key == CampaignSortKey::Name)
        return CampaignsTableModel::NameColumn;
    if (key == CampaignSortKey::Members)
        return CampaignsTableModel::UsersColumn;
    return -1;
}
} // namespace

CampaignFindBar::CampaignFindBar(CampaignFinderCubit& finder, CampaignsTable* table, QWidget* parent)
    : QWidget(parent), m_finder(finder), m_table(table), m_search(new QLineEdit(this)),
      m_sort(new FieldComboBox(this)), m_direction(new QToolButton(this)), m_count(new QLabel(this))
{
    setObjectName(QStringLiteral("campaignFindBar"));
    // The rules are scoped by the object name set just above, so they reach only this bar's
    // controls.
    setStyleSheet(Palette::sheet(QStringLiteral(
        "#campaignFindBar QLineEdit { background: white; border: 1px solid @border; border-radius: 8px;"
        " padding: 0 10px; font-size: 14px; }"
        "#campaignFindBar QToolButton { background: white; border: 1px solid @border; border-radius: 8px;"
        " padding: 0 12px; font-size: 13px; color: @text; }"
        "#campaignFindBar QLabel { font-size: 13px; color: @bodyText; }")));
    m_search->setObjectName(QStringLiteral("campaignSearchField"));
    m_search->setPlaceholderText(QStringLiteral("Search campaigns"));
    m_search->setAccessibleName(QStringLiteral("Search campaigns"));
    m_search->setClearButtonEnabled(true);
    m_search->setMaxLength(200);
    m_search->setFixedWidth(260);
    SearchCount::clearOnEscape(m_search);
    // Every edit goes straight to the finder, one call per keystroke, including the clear button
    // and clearing on Escape.
    connect(m_search, &QLineEdit::textChanged, &m_finder, &CampaignFinderCubit::setSearch);

    auto* sortGroup = new QWidget(this);
    auto* sortLabel = new QLabel(QStringLiteral("Sort by"), sortGroup);
    sortLabel->setBuddy(m_sort);
    m_sort->setParent(sortGroup);
    m_sort->setObjectName(QStringLiteral("campaignSortBox"));
    m_sort->setAccessibleName(QStringLiteral("Sort by"));
    // Each item carries its key as an int; chooseSort reads it back with currentData, and render
    // finds the item again with findData.
    m_sort->addItem(QStringLiteral("Default order"), int(CampaignSortKey::ServiceOrder));
    m_sort->addItem(QStringLiteral("Name"), int(CampaignSortKey::Name));
    m_sort->addItem(QStringLiteral("Members"), int(CampaignSortKey::Members));
    m_sort->addItem(QStringLiteral("Created"), int(CampaignSortKey::Created));
    m_sort->setFixedHeight(kControlHeight);
    // activated fires only on a user's choice, not when render sets the index.
    connect(m_sort, &QComboBox::activated, this, &CampaignFindBar::chooseSort);
    auto* sortLayout = new QHBoxLayout(sortGroup);
    sortLayout->setContentsMargins(0, 0, 0, 0);
    sortLayout->setSpacing(6);
    sortLayout->addWidget(sortLabel);
    sortLayout->addWidget(m_sort);

    m_direction->setObjectName(QStringLiteral("campaignSortDirection"));
    m_direction->setFocusPolicy(Qt::StrongFocus);
    // Flips only the order and keeps the key: Name ascending becomes Name descending.
    connect(m_direction, &QToolButton::clicked, this, [this] {
        CampaignSort sort = m_finder.state().sort;
        sort.order = sort.order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        m_finder.setSort(sort);
    });
    m_count->setObjectName(QStringLiteral("campaignCount"));
    m_count->setTextFormat(Qt::PlainText);

    auto* layout = new FlowLayout(this, 10);
    // All four controls share the 36-pixel height, so they line up when FlowLayout wraps them onto
    // a second line.
    for (QWidget* control : std::initializer_list<QWidget*>{m_search, sortGroup, m_direction, m_count}) {
        control->setFixedHeight(kControlHeight);
        layout->addWidget(control);
    }

    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Clicking a clickable header with indicators shown moves the indicator itself. A click on any
    // other column therefore just re-renders, which puts the indicator back to the finder's sort.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        if (column == CampaignsTableModel::NameColumn)
            m_finder.toggleSort(CampaignSortKey::Name);
        else if (column == CampaignsTableModel::UsersColumn)
            m_finder.toggleSort(CampaignSortKey::Members);
        else
            render();
    });
    // Ctrl+F is the home shell's: it finds the field marked as the screen's search.
    ScreenShortcuts::markSearch(m_search, QStringLiteral("Search campaigns"));
    connect(&m_finder, &CubitBase::changed, this, &CampaignFindBar::render);
    render();
}

void CampaignFindBar::chooseSort()
{
    // The new key keeps the finder's current direction, so switching from Name descending to
    // Members gives Members descending.
    const auto key = CampaignSortKey(m_sort->currentData().toInt());
    m_finder.setSort({key, m_finder.state().sort.order});
}

void CampaignFindBar::render()
{
    const CampaignFinderState& state = m_finder.state();
    // The model gets both the full campaign list and the finder's rows, which are its filtered and
    // sorted selection.
    m_table->campaignsModel()->setRows(state.campaigns, state.rows);
    {
        // Blocked so that setting the index from state does not emit the combo box's signals while
        // the bar is being rendered.
        const QSignalBlocker blocker(m_sort);
        m_sort->setCurrentIndex(m_sort->findData(int(state.sort.key)));
    }
    const QString direction =
        state.sort.order == Qt::AscendingOrder ? QStringLiteral("Ascending") : QStringLiteral("Descending");
    m_direction->setText(direction);
    m_direction->setAccessibleName(direction);
    // The default order has no direction to flip, so the button is disabled there.
    m_direction->setEnabled(state.sort.key != CampaignSortKey::ServiceOrder);
    QHeaderView* header = m_table->horizontalHeader();
    {
        // Blocked so that the header's sortIndicatorChanged is not emitted for a change that
        // already came from the finder.
        const QSignalBlocker blocker(header);
        header->setSortIndicator(columnOf(state.sort.key), state.sort.order);
    }
    // With 3 of 12 campaigns matching the search this reads "3 of 12 campaigns".
    const QString count =
        QStringLiteral("%1 of %2 campaigns").arg(state.rows.size()).arg(state.campaigns.size());
    SearchCount::show(m_count, m_search, count);
}
