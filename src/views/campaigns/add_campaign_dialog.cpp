/*
 * A dialog that names a new campaign and picks clients from those the members cubit loads. The
 * constructor builds the form, shows a loading page in its place and starts loading clients.
 * renderMembers, an override of the base dialog's hook, copies the clients into m_selection once
 * loading ends and shows the form. Search, "Select All" and row checks update m_selection first
 * and then bring the list and checkbox into line with it. "Create" checks the name, emits
 * completed, then accepts.
 */
#include "views/campaigns/add_campaign_dialog.h"

#include "blocs/campaigns/campaign_members_cubit.h"
#include "core/provided_objects.h"
#include "repositories/campaign_repository.h"
#include "views/campaigns/campaigns_style.h"
#include "views/campaigns/member_check_box.h"
#include "views/campaigns/member_check_list.h"
#include "widgets/dialog_fit.h"
#include "widgets/dialog_keys.h"
#include "widgets/discard_changes_guard.h"
#include "widgets/message_bar.h"
#include "widgets/spinner_widget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

AddCampaignDialog::AddCampaignDialog(CampaignMembersCubit* members, QWidget* parent)
    : CampaignMembersDialog(members, QStringLiteral("addCampaignDialog"), QStringLiteral("Add Campaign"),
                            parent)
{
    // The form is built before the load starts, so it is ready when renderMembers shows it.
    useLoadingPageUntilForm(buildForm(), kWidth);
    this->members().loadClients();
}

void AddCampaignDialog::renderMembers()
{
    // A failed read shows nothing: a campaign without clients can still be created.
    const CampaignMembersState& state = members().state();
    // m_shown makes this run once. Later state changes do not reload the list or drop choices
    // already made.
    if (state.loading || m_shown)
        return;
    m_shown = true;
    m_selection.setClients(state.clients);
    refilter();
    showForm();
}

QWidget* AddCampaignDialog::buildForm()
{
    auto* form = new QWidget(this);
    m_search =
        CampaignsStyle::searchField(QStringLiteral("Search clients..."), QStringLiteral("searchField"), form);
    m_selectAll = new MemberCheckBox(QStringLiteral("Select All"), form);
    m_selectAll->setObjectName(QStringLiteral("selectAllCheck"));
    m_list = new MemberCheckList(QStringLiteral("Clients"), 200, false, form);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), form);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    CampaignsStyle::makeTextButton(cancel);
    auto* create = new QPushButton(QStringLiteral("Create"), form);
    create->setObjectName(QStringLiteral("createButton"));
    CampaignsStyle::makeDarkButton(create);

    // Each keystroke rebuilds the rows. The search does not touch the selection, so clients it
    // hides stay selected.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_selection.setSearchText(text);
        refilter();
    });
    // Every listed client is selected after "Select All" and none after unchecking it: the marks are set
    // without a lookup per row (a long list stays quick), as is the one row a click changes.
    connect(m_selectAll, &QCheckBox::clicked, this, [this](bool checked) {
        m_selection.setSelectAll(checked);
        // The checkbox is set from the selection's flag, not taken from the click.
        m_selectAll->setChecked(m_selection.isSelectAll());
        m_list->setAllChecked(checked);
    });
    connect(m_list, &MemberCheckList::checkToggled, this, [this](qint64 id, bool checked) {
        // Unchecking a row clears "Select All". Checking rows does not set it again, so ticking
        // every row by hand leaves "Select All" unticked.
        m_selection.setClientChecked(id, checked);
        m_selectAll->setChecked(m_selection.isSelectAll());
        m_list->setChecked(id, m_selection.isSelected(id));
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(create, &QPushButton::clicked, this, &AddCampaignDialog::create);
    DialogKeys::install(this, create);
    DiscardChangesGuard::install(this);

    // The fields scroll when the window is too low for them; the title and the buttons stay in view.
    auto* body = new QWidget(form);
    auto* fields = new QVBoxLayout(body);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(10);
    fields->addWidget(CampaignsStyle::caption(QStringLiteral("Campaign Name"), body));
    fields->addWidget(nameField());
    fields->addSpacing(6);
    fields->addWidget(CampaignsStyle::sectionLabel(QStringLiteral("Select Clients"), body));
    fields->addWidget(m_search);
    fields->addWidget(m_selectAll);
    fields->addWidget(CampaignsStyle::divider(body));
    fields->addWidget(m_list);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(create);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(10);
    layout->addWidget(CampaignsStyle::dialogTitle(QStringLiteral("Add Campaign"), form));
    layout->addSpacing(6);
    layout->addWidget(DialogFit::install(this, body));
    layout->addSpacing(6);
    layout->addLayout(buttons);
    return form;
}

void AddCampaignDialog::refilter()
{
    // Rebuilds the rows from the filtered clients, marking each one from the selection, then syncs
    // the checks.
    m_list->setRows(
        clientRows(m_selection.filteredClients(), [this](qint64 id) { return m_selection.isSelected(id); }));
    renderChecks();
}

void AddCampaignDialog::renderChecks()
{
    m_selectAll->setChecked(m_selection.isSelectAll());
    // Recomputes every row's mark from the selection.
    m_list->updateChecks([this](qint64 id) { return m_selection.isSelected(id); });
}

void AddCampaignDialog::create()
{
    // If the name fails the base dialog's check, the dialog stays open.
    if (!checkName())
        return;
    // selectedIds gives the ids in the order they were first checked.
    emit completed(AddCampaignResult{nameField()->text(), m_selection.selectedIds()});
    accept();
}
