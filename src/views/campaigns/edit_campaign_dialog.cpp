/*
 * Edits a campaign's name and members on top of CampaignMembersDialog. The clients area shows a
 * progress page until the members cubit has loaded the clients, and then shows a filterable check
 * list. EditCampaignSelection holds the chosen ids apart from the search filter, so filtering
 * never drops a selection; the list's check marks are always copied from it. renderMembers runs on
 * cubit state changes, fills the list only once, and keeps the Save button in step with the saving
 * flag. save awaits updateCampaign with the typed name and the selected ids.
 */
#include "views/campaigns/edit_campaign_dialog.h"

#include "blocs/campaigns/campaign_members_cubit.h"
#include "core/error_text.h"
#include "repositories/campaign_repository.h"
#include "views/campaigns/campaigns_style.h"
#include "views/campaigns/member_check_list.h"
#include "widgets/dialog_fit.h"
#include "widgets/dialog_keys.h"
#include "widgets/discard_changes_guard.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/spinner_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

// m_campaign is declared before m_selection, so the selection is seeded from the moved-in
// campaign. The spinner is a child of the Save button so it can be placed in the button's own
// coordinates.
EditCampaignDialog::EditCampaignDialog(Campaign campaign, CampaignMembersCubit* members, QWidget* parent)
    : CampaignMembersDialog(members, QStringLiteral("editCampaignDialog"), QStringLiteral("Edit Campaign"),
                            parent),
      m_campaign(std::move(campaign)), m_selection(m_campaign), m_clientsPages(new QStackedWidget(this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_save(new QPushButton(QStringLiteral("Save"), this)),
      m_saveSpinner(new SpinnerWidget(18, Qt::white, m_save))
{
    setFixedWidth(DialogFit::fittingWidth(parent, kWidth));
    nameField()->setText(m_campaign.name);

    // Page 0 is the progress indicator and page 1 is the clients area; renderMembers switches to
    // page 1.
    m_clientsPages->addWidget(progressPage(32, this));
    m_clientsPages->addWidget(buildClientsArea());

    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    CampaignsStyle::makeTextButton(m_cancel);
    m_save->setObjectName(QStringLiteral("saveButton"));
    CampaignsStyle::makeDarkButton(m_save);
    m_save->setMinimumWidth(90);
    m_save->setAccessibleName(QStringLiteral("Save"));
    m_saveSpinner->hide();
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &EditCampaignDialog::save);
    DialogKeys::install(this, m_save);
    DiscardChangesGuard::install(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    // The fields scroll when the window is too low for them (the clients arrive after it opens); the title
    // and the buttons stay in view.
    auto* body = new QWidget(this);
    auto* fields = new QVBoxLayout(body);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(10);
    fields->addWidget(CampaignsStyle::caption(QStringLiteral("Campaign Name"), body));
    fields->addWidget(nameField());
    fields->addSpacing(6);
    fields->addWidget(CampaignsStyle::sectionLabel(QStringLiteral("Select Clients"), body));
    fields->addWidget(m_clientsPages);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(10);
    layout->addWidget(CampaignsStyle::dialogTitle(QStringLiteral("Edit Campaign"), this));
    layout->addSpacing(6);
    layout->addWidget(DialogFit::install(this, body));
    layout->addSpacing(6);
    layout->addLayout(buttons);

    // buildClientsArea has already set m_list. This shows the campaign's current members as the
    // count (for example "3 clients selected") before any clients arrive.
    renderChecks();
    // Loading starts last, once every widget that renderMembers touches exists.
    this->members().loadClients();
}

bool EditCampaignDialog::isSaving() const
{
    return members().state().saving;
}

void EditCampaignDialog::renderMembers()
{
    // A failed read shows nothing; the campaign's current members stay selected.
    const CampaignMembersState& state = members().state();
    // The saving state is rendered on every change, even while loading or after the list has been
    // filled.
    renderSaving();
    // m_shown fills the list only once, so later state changes, such as saving, do not rebuild it
    // or override the user's filter and marks.
    if (state.loading || m_shown)
        return;
    m_shown = true;
    // setClients reapplies whatever search text was already typed.
    m_selection.setClients(state.clients);
    refilter();
    m_clientsPages->setCurrentIndex(1);
}

QWidget* EditCampaignDialog::buildClientsArea()
{
    auto* area = new QWidget(this);
    // A visible label: the placeholder alone would leave the field unnamed once the user types.
    auto* searchLabel = CampaignsStyle::caption(QStringLiteral("Search clients"), area);
    searchLabel->setObjectName(QStringLiteral("searchLabel"));
    m_search =
        CampaignsStyle::searchField(QStringLiteral("Search clients"), QStringLiteral("searchField"), area);
    searchLabel->setBuddy(m_search);
    auto* selectAll = new QPushButton(QStringLiteral("Select All"), area);
    selectAll->setObjectName(QStringLiteral("selectAllButton"));
    CampaignsStyle::makeTextButton(selectAll);
    auto* clearAll = new QPushButton(QStringLiteral("Clear All"), area);
    clearAll->setObjectName(QStringLiteral("clearAllButton"));
    CampaignsStyle::makeTextButton(clearAll);
    auto* box = new QFrame(area);
    box->setObjectName(QStringLiteral("clientsBox"));
    box->setStyleSheet(Palette::sheet(
        QStringLiteral("QFrame#clientsBox { border: 1px solid @border; border-radius: 8px; }")));
    m_list = new MemberCheckList(QStringLiteral("Clients"), 200 - 2, true, box);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(1, 1, 1, 1);
    boxLayout->addWidget(m_list);
    m_selectedCount = new QLabel(area);
    m_selectedCount->setObjectName(QStringLiteral("selectedCount"));
    m_selectedCount->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 13px; color: @iconGrey;")));

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_selection.filterClients(text);
        refilter();
    });
    // Every listed client is selected after "Select All" and none after "Clear All": the marks are set
    // without a lookup per row, as is the one row a click changes.
    connect(selectAll, &QPushButton::clicked, this, [this] {
        m_selection.selectAll();
        m_list->setAllChecked(true);
        renderCount();
    });
    connect(clearAll, &QPushButton::clicked, this, [this] {
        m_selection.clearAll();
        m_list->setAllChecked(false);
        renderCount();
    });
    connect(m_list, &MemberCheckList::checkToggled, this, [this](qint64 id, bool checked) {
        m_selection.setClientChecked(id, checked);
        // The mark is set from the selection rather than from checked, so the list and the
        // selection cannot disagree.
        m_list->setChecked(id, m_selection.isSelected(id));
        renderCount();
    });

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(selectAll);
    row->addWidget(clearAll);
    row->addStretch();
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(searchLabel);
    layout->addWidget(m_search);
    layout->addLayout(row);
    layout->addWidget(box);
    layout->addWidget(m_selectedCount);
    return area;
}

void EditCampaignDialog::refilter()
{
    // Rebuilds the rows for the filtered clients, each one marked from the selection.
    m_list->setRows(
        clientRows(m_selection.filteredClients(), [this](qint64 id) { return m_selection.isSelected(id); }));
    renderChecks();
}

void EditCampaignDialog::renderChecks()
{
    renderCount();
    m_list->updateChecks([this](qint64 id) { return m_selection.isSelected(id); });
}

void EditCampaignDialog::renderCount()
{
    // Counts every selected id, including ones hidden by the filter or not among the loaded
    // clients.
    m_selectedCount->setText(QString::number(m_selection.selectedIds().size()) +
                             QStringLiteral(" clients selected"));
}

void EditCampaignDialog::renderSaving()
{
    const bool saving = isSaving();
    m_cancel->setEnabled(!saving);
    m_save->setEnabled(!saving);
    // The text is cleared so the spinner shows alone, centred in the button: for a 90-wide,
    // 36-high button and an 18-pixel spinner, it sits at (36, 9).
    m_save->setText(saving ? QString() : QStringLiteral("Save"));
    m_saveSpinner->move((m_save->width() - m_saveSpinner->width()) / 2,
                        (m_save->height() - m_saveSpinner->height()) / 2);
    m_saveSpinner->setVisible(saving);
}

QCoro::Task<> EditCampaignDialog::save()
{
    // If the name check fails, nothing is sent.
    if (!checkName())
        co_return;
    QPointer<EditCampaignDialog> self(this);
    const ActionResult result =
        co_await members().updateCampaign(m_campaign.id, nameField()->text(), m_selection.selectedIds());
    if (!self)
        co_return;
    // A success emits saved before accept closes the dialog; a failure shows the error; a result
    // that is neither shows nothing.
    if (result.succeeded()) {
        emit saved();
        accept();
    } else if (result.failed()) {
        MessageBar::show(messageAnchor(), QStringLiteral("Error: ") + result.error, MessageBar::Kind::Error);
    }
}
