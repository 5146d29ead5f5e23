/*
 * Lays out the client search and filter controls above the table and keeps them in step with a
 * ClientFinderCubit in both directions. On a user edit, changeFilterByHand rebuilds a ClientFilter
 * from every control and the campaign menu, clears the applied segment, and passes the filter to
 * the finder; the search field does the same through setSearch. In the other direction, each
 * changed signal from the finder runs render, which writes the state back into the controls under
 * QSignalBlocker so that showing it never counts as a hand edit. The campaign menu and the city
 * list are rebuilt only when the finder's lists of names change.
 */
#include "views/clients/client_find_bar.h"

#include "widgets/screen_shortcuts.h"

#include "blocs/clients/client_finder_cubit.h"
#include "blocs/clients/segments_cubit.h"
#include "views/clients/segment_picker.h"
#include "widgets/field_combo_box.h"
#include "widgets/flow_layout.h"
#include "widgets/palette.h"
#include "widgets/search_count.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace {
// The cap on characters the search field accepts.
constexpr int kMaxSearchLength = 200;
constexpr int kControlHeight = 36;

// For example, countText(12, 40) gives "12 of 40 clients".
QString countText(int shown, int total)
{
    return QStringLiteral("%1 of %2 clients").arg(shown).arg(total);
}

// With InstantPopup, a click anywhere on the button opens its menu, with no separate arrow part.
// StrongFocus lets Tab reach the button.
QToolButton* menuButton(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(text);
    button->setAccessibleName(text);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}
} // namespace

// The initialisers rely on declaration order: m_campaignButton is declared before m_campaignMenu,
// so the menu's parent already exists when the menu is built.
ClientFindBar::ClientFindBar(ClientFinderCubit& finder, SegmentsCubit& segments, QWidget* parent)
    : QWidget(parent), m_finder(finder), m_segments(segments), m_search(new QLineEdit(this)),
      m_campaignButton(
          menuButton(QStringLiteral("In campaign"), QStringLiteral("campaignFilterButton"), this)),
      m_campaignMenu(new QMenu(m_campaignButton)),
      m_hasEmail(new QCheckBox(QStringLiteral("Has e-mail"), this)), m_city(new QComboBox(this)),
      m_birthday(new QCheckBox(QStringLiteral("Birthday this month"), this)),
      m_segmentPicker(new SegmentPicker(segments, finder, this)), m_count(new QLabel(this)),
      m_useButton(menuButton(QStringLiteral("Use these clients"), QStringLiteral("useClientsButton"), this))
{
    setObjectName(QStringLiteral("clientFindBar"));
    // Every selector is scoped to #clientFindBar, which only matches because of the object name
    // set just above; the rules reach this bar's children only.
    setStyleSheet(Palette::sheet(QStringLiteral(
        "#clientFindBar QLineEdit { background: white; border: 1px solid @border; border-radius: 8px;"
        " padding: 0 10px; font-size: 14px; }"
        "#clientFindBar QToolButton, #clientFindBar QPushButton { background: white; border: 1px solid "
        "@border;"
        " border-radius: 8px; padding: 0 12px; font-size: 13px; color: @text; }"
        "#clientFindBar QToolButton { padding-right: 24px; }"
        "#clientFindBar QToolButton::menu-indicator { subcontrol-origin: padding; subcontrol-position: right "
        "center; right: 8px; }"
        "#clientFindBar QToolButton:hover, #clientFindBar QPushButton:hover { background: @headerGrey; }"
        "#clientFindBar QCheckBox { font-size: 13px; color: @text; }"
        "#clientFindBar QLabel { font-size: 13px; color: @bodyText; }")));

    m_search->setObjectName(QStringLiteral("clientSearchField"));
    m_search->setPlaceholderText(QStringLiteral("Search clients"));
    m_search->setAccessibleName(QStringLiteral("Search clients"));
    // Ctrl+F is the home shell's: it finds the field marked as the screen's search.
    ScreenShortcuts::markSearch(m_search, QStringLiteral("Search clients"));
    m_search->setClearButtonEnabled(true);
    m_search->setMaxLength(kMaxSearchLength);
    m_search->setFixedWidth(260);
    SearchCount::clearOnEscape(m_search);
    // textEdited fires for user typing but not for setText, so render updating the field never
    // loops back. A hand edit also clears the applied segment.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_segments.clearApplied();
        m_finder.setSearch(text);
    });
    // The clear button changes the text without textEdited.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Acts only while the finder still holds a search, so an empty field that already matches
        // the finder sends nothing.
        if (text.isEmpty() && !m_finder.state().filter.search.isEmpty()) {
            m_segments.clearApplied();
            m_finder.setSearch(text);
        }
    });

    m_campaignButton->setMenu(m_campaignMenu);
    m_campaignMenu->setObjectName(QStringLiteral("campaignFilterMenu"));
    m_campaignMenu->setAccessibleName(QStringLiteral("In campaign"));

    m_hasEmail->setObjectName(QStringLiteral("hasEmailFilter"));
    m_hasEmail->setAccessibleName(m_hasEmail->text());
    m_birthday->setObjectName(QStringLiteral("birthdayFilter"));
    m_birthday->setAccessibleName(m_birthday->text());
    // toggled also fires on programmatic changes, which is why render blocks both boxes while
    // setting them.
    for (QCheckBox* box : {m_hasEmail, m_birthday})
        connect(box, &QCheckBox::toggled, this, &ClientFindBar::changeFilterByHand);

    auto* cityLabel = new QLabel(QStringLiteral("City"), this);
    cityLabel->setBuddy(m_city);
    m_city->setObjectName(QStringLiteral("cityFilter"));
    m_city->setAccessibleName(QStringLiteral("City"));
    m_city->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_city->setMinimumContentsLength(8);
    m_city->setMaximumWidth(220);
    m_city->setFixedHeight(kControlHeight);
    // Index 0 stands for no city filter; changeFilterByHand turns it into an empty city.
    m_city->addItem(QStringLiteral("All cities"));
    connect(m_city, &QComboBox::currentIndexChanged, this, &ClientFindBar::changeFilterByHand);

    m_count->setObjectName(QStringLiteral("clientCount"));
    m_count->setTextFormat(Qt::PlainText);
    m_count->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);

    auto* useMenu = new QMenu(m_useButton);
    useMenu->setObjectName(QStringLiteral("useClientsMenu"));
    useMenu->setAccessibleName(QStringLiteral("Use these clients"));
    // The menu entries are passed on as the bar's own signals; the bar itself does nothing else
    // with them.
    connect(useMenu->addAction(QStringLiteral("Create campaign from these clients")), &QAction::triggered,
            this, &ClientFindBar::createCampaignRequested);
    connect(useMenu->addAction(QStringLiteral("Add these clients to campaign…")), &QAction::triggered, this,
            &ClientFindBar::addToCampaignRequested);
    connect(useMenu->addAction(QStringLiteral("Send SMS to these clients")), &QAction::triggered, this,
            &ClientFindBar::sendSmsRequested);
    m_useButton->setMenu(useMenu);

    // One flow of controls that wraps in a narrow window, in the Tab order.
    auto* cityGroup = new QWidget(this);
    auto* cityLayout = new QHBoxLayout(cityGroup);
    cityLayout->setContentsMargins(0, 0, 0, 0);
    cityLayout->setSpacing(6);
    // The label and the combo are moved into one group, so the flow layout wraps them together as
    // a single item.
    cityLabel->setParent(cityGroup);
    m_city->setParent(cityGroup);
    cityLayout->addWidget(cityLabel);
    cityLayout->addWidget(m_city);
    auto* layout = new FlowLayout(this, 10);
    layout->setContentsMargins(0, 0, 0, 0);
    // One height for every control, so each wrapped row lines up.
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_search, m_campaignButton, m_hasEmail, cityGroup, m_birthday,
                                         m_segmentPicker, m_count, m_useButton})
        control->setFixedHeight(kControlHeight);
    for (QWidget* item : {static_cast<QWidget*>(m_search), static_cast<QWidget*>(m_campaignButton),
                          static_cast<QWidget*>(m_hasEmail), cityGroup, static_cast<QWidget*>(m_birthday),
                          static_cast<QWidget*>(m_segmentPicker), static_cast<QWidget*>(m_count),
                          static_cast<QWidget*>(m_useButton)})
        layout->addWidget(item);
    // An explicit Tab chain runs through the segment picker's inner controls and ends at
    // m_useButton, the widget lastInTabOrder returns so callers can continue the chain.
    setTabOrder(m_search, m_campaignButton);
    setTabOrder(m_campaignButton, m_hasEmail);
    setTabOrder(m_hasEmail, m_city);
    setTabOrder(m_city, m_birthday);
    setTabOrder(m_birthday, m_segmentPicker->segmentBox());
    setTabOrder(m_segmentPicker->segmentBox(), m_segmentPicker->saveButton());
    setTabOrder(m_segmentPicker->saveButton(), m_segmentPicker->renameButton());
    setTabOrder(m_segmentPicker->renameButton(), m_segmentPicker->deleteButton());
    setTabOrder(m_segmentPicker->deleteButton(), m_useButton);

    // Every finder change re-renders; the direct call then fills the controls from the finder's
    // current state.
    connect(&m_finder, &CubitBase::changed, this, &ClientFindBar::render);
    render();
}

QWidget* ClientFindBar::lastInTabOrder() const
{
    return m_useButton;
}

void ClientFindBar::changeFilterByHand()
{
    // Starts from the current filter, so fields these controls do not set, such as the search, are
    // kept.
    ClientFilter filter = m_finder.state().filter;
    filter.hasEmail = m_hasEmail->isChecked();
    filter.birthdayThisMonth = m_birthday->isChecked();
    // For example, index 0 "All cities" gives an empty city, while index 2 gives that entry's
    // text.
    filter.city = m_city->currentIndex() > 0 ? m_city->currentText() : QString();
    filter.campaigns.clear();
    filter.noCampaign = false;
    // Checked entries are split by their data: true marks "In no campaign", and any other checked
    // entry adds its text as a campaign name. The separator is never checked, so it is skipped.
    for (QAction* action : m_campaignMenu->actions()) {
        if (!action->isChecked())
            continue;
        if (action->data().toBool())
            filter.noCampaign = true;
        else
            filter.campaigns.append(action->text());
    }
    // Any hand change clears the applied segment before the new filter goes to the finder.
    m_segments.clearApplied();
    m_finder.setFilter(filter);
}

void ClientFindBar::renderCampaignMenu()
{
    const ClientFinderState& state = m_finder.state();
    // Rebuilt only on the first render, when the menu is still empty, or when the campaign names
    // change; clear deletes the old actions along with their connections.
    if (m_shownCampaigns != state.campaigns || m_campaignMenu->isEmpty()) {
        m_shownCampaigns = state.campaigns;
        m_campaignMenu->clear();
        QAction* none = m_campaignMenu->addAction(QStringLiteral("In no campaign"));
        // The data flag is how changeFilterByHand and the check loop below tell the "In no
        // campaign" entry apart from campaign names.
        none->setData(true);
        m_campaignMenu->addSeparator();
        for (const QString& name : state.campaigns)
            m_campaignMenu->addAction(name)->setData(false);
        for (QAction* action : m_campaignMenu->actions()) {
            action->setCheckable(true);
            connect(action, &QAction::toggled, this, &ClientFindBar::changeFilterByHand);
        }
    }
    int checked = 0;
    for (QAction* action : m_campaignMenu->actions()) {
        if (action->isSeparator())
            continue;
        const bool on = action->data().toBool() ? state.filter.noCampaign
                                                : state.filter.campaigns.contains(action->text());
        // Blocked so that showing the state does not fire toggled, which would call
        // changeFilterByHand and feed the filter back to the finder.
        const QSignalBlocker blocker(action);
        action->setChecked(on);
        checked += on ? 1 : 0;
    }
    // For example, with "In no campaign" and two campaigns checked, the button reads "In campaign
    // (3)".
    const QString text =
        checked ? QStringLiteral("In campaign (%1)").arg(checked) : QStringLiteral("In campaign");
    m_campaignButton->setText(text);
    m_campaignButton->setAccessibleName(text);
}

void ClientFindBar::renderCities()
{
    const ClientFinderState& state = m_finder.state();
    // The blocker covers clear, addItems and setCurrentIndex, so none of them reach
    // changeFilterByHand.
    const QSignalBlocker blocker(m_city);
    if (m_shownCities != state.cities) {
        m_shownCities = state.cities;
        m_city->clear();
        m_city->addItem(QStringLiteral("All cities"));
        m_city->addItems(state.cities);
    }
    int at = 0;
    if (!state.filter.city.isEmpty()) {
        // MatchFixedString compares without regard to case.
        at = m_city->findText(state.filter.city, Qt::MatchFixedString);
        if (at < 0) { // a segment's city that no client has today
            // The extra entry stays in the box until the finder's city list itself changes,
            // because m_shownCities does not include it.
            m_city->addItem(state.filter.city);
            at = m_city->count() - 1;
        }
    }
    // An empty filter city selects index 0, "All cities".
    m_city->setCurrentIndex(at);
}

void ClientFindBar::render()
{
    const ClientFinderState& state = m_finder.state();
    // Compared first so that, while the user types, the field's text and cursor are left alone.
    if (m_search->text() != state.filter.search) {
        const QSignalBlocker blocker(m_search);
        m_search->setText(state.filter.search);
    }
    {
        const QSignalBlocker emailBlocker(m_hasEmail);
        const QSignalBlocker birthdayBlocker(m_birthday);
        m_hasEmail->setChecked(state.filter.hasEmail);
        m_birthday->setChecked(state.filter.birthdayThisMonth);
    }
    renderCampaignMenu();
    renderCities();

    // Rows that pass the filter against all clients: 12 rows out of 40 clients gives "12 of 40
    // clients".
    const QString count = countText(int(state.rows.size()), int(state.clients.size()));
    SearchCount::show(m_count, m_search, count);
}
