/*
 * An administrator's dialog for creating a campaign from customers. It builds its form at once but
 * shows a loading page until renderMembers gets the loaded users. Each search keystroke or status
 * change is stored in m_selection and rebuilds the list through refilter. Every check change is
 * also applied to m_selection first and then mirrored onto the widgets, so the selection object
 * stays the single record of what is chosen. create checks the name and that at least one customer
 * is chosen, then emits completed and accepts.
 */
#include "views/campaigns/super_admin_add_campaign_dialog.h"

#include "blocs/campaigns/campaign_members_cubit.h"
#include "repositories/user_repository.h"
#include "views/campaigns/campaigns_style.h"
#include "views/campaigns/member_check_box.h"
#include "views/campaigns/member_check_list.h"
#include "views/campaigns/status_filter_box.h"
#include "widgets/dialog_fit.h"
#include "widgets/dialog_keys.h"
#include "widgets/discard_changes_guard.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/spinner_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

SuperAdminAddCampaignDialog::SuperAdminAddCampaignDialog(CampaignMembersCubit* members, QWidget* parent)
    : CampaignMembersDialog(members, QStringLiteral("superAdminAddCampaignDialog"),
                            QStringLiteral("Add Campaign"), parent)
{
    // The form is built here but shown only when renderMembers calls showForm. loadUsers then
    // starts the read through the state holder.
    useLoadingPageUntilForm(buildForm(), kWidth);
    this->members().loadUsers();
}

void SuperAdminAddCampaignDialog::renderMembers()
{
    // A failed read shows nothing; with no customer to select, no campaign can be created.
    const CampaignMembersState& state = members().state();
    // m_shown lets this run only once. Later state changes do not reset the users, the filter or
    // the selection, and while loading is true the form stays hidden.
    if (state.loading || m_shown)
        return;
    m_shown = true;
    m_selection.setUsers(state.users);
    // The list is filled before the form appears, so it never shows empty for a moment.
    refilter();
    showForm();
}

QList<MemberRow::Chip> SuperAdminAddCampaignDialog::chipsOf(const User& user)
{
    QList<MemberRow::Chip> chips;
    // Suspended takes precedence over Pending, and Premium is added independently. For example, a
    // suspended, unverified premium user gets "Suspended" and "Premium".
    if (user.isSuspended)
        chips.append({QStringLiteral("Suspended"), Palette::kRedLight, Palette::kRedDark});
    else if (!user.isVerified)
        chips.append({QStringLiteral("Pending"), Palette::kOrangeLight, Palette::kOrangeDark});
    if (user.isPremium)
        chips.append({QStringLiteral("Premium"), Palette::kPurpleLight, Palette::kPurpleDark});
    return chips;
}

QLayout* SuperAdminAddCampaignDialog::buildFilterRow(QWidget* form)
{
    m_search = CampaignsStyle::searchField(QStringLiteral("Search customers..."),
                                           QStringLiteral("searchField"), form);
    m_status = new StatusFilterBox(form);
    m_status->setObjectName(QStringLiteral("statusFilter"));
    m_status->setAccessibleName(QStringLiteral("Status"));
    DialogKeys::markSearchField(m_status);
    // The items are added before the signal is connected, so filling the box does not trigger a
    // refilter. The first item, "All", has the value "all", which matches the selection's initial
    // filter.
    for (const auto& [label, value] : SuperAdminCampaignSelection::statusOptions())
        m_status->addItem(label, value);
    m_status->setMinimumWidth(120);
    auto* statusBox = new QFrame(form);
    statusBox->setObjectName(QStringLiteral("statusBox"));
    statusBox->setStyleSheet(
        Palette::sheet(QStringLiteral("QFrame#statusBox { border: 1px solid @fieldBorder; border-radius: 8px;"
                                      " background: white; }")));
    auto* boxLayout = new QHBoxLayout(statusBox);
    boxLayout->setContentsMargins(8, 4, 4, 4);
    boxLayout->addWidget(m_status);
    // Every keystroke rebuilds the visible rows from the full user list.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_selection.setSearchText(text);
        refilter();
    });
    // currentData is the option's value string, not its label. For example, choosing "Pending"
    // sets the filter to "pending".
    connect(m_status, &QComboBox::currentIndexChanged, this, [this] {
        m_selection.setStatusFilter(m_status->currentData().toString());
        refilter();
    });
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(m_search, 1);
    row->addWidget(statusBox);
    return row;
}

QWidget* SuperAdminAddCampaignDialog::buildForm()
{
    auto* form = new QWidget(this);
    m_selectedCount = new QLabel(form);
    m_selectedCount->setObjectName(QStringLiteral("selectedCount"));
    m_selectedCount->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 12px; color: @mutedText;")));
    m_selectAll = new MemberCheckBox(QString(), form);
    m_selectAll->setObjectName(QStringLiteral("selectAllCheck"));
    m_list = new MemberCheckList(QStringLiteral("Customers"), 300, false, form);
    auto* none = new QLabel(QStringLiteral("No customers found"), form);
    none->setObjectName(QStringLiteral("noCustomers"));
    none->setAlignment(Qt::AlignCenter);
    none->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 14px; color: @mutedText; padding: 24px;")));
    // Page 0 is the list and page 1 is the "No customers found" label. refilter chooses between
    // them by index.
    m_listPages = new QStackedWidget(form);
    m_listPages->addWidget(m_list);
    m_listPages->addWidget(none);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), form);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    CampaignsStyle::makeTextButton(cancel);
    auto* create = new QPushButton(QStringLiteral("Create"), form);
    create->setObjectName(QStringLiteral("createButton"));
    CampaignsStyle::makeDarkButton(create);

    // Every listed customer is selected after "Select All" and none after unchecking it: the marks are
    // set without a lookup per row, as is the one row a click changes.
    connect(m_selectAll, &QCheckBox::clicked, this, [this](bool checked) {
        // With Select All, the selection is updated first and then every listed row is marked.
        // Unchecking it also empties ids that the filter currently hides.
        m_selection.setSelectAll(checked);
        m_list->setAllChecked(checked);
        renderCount();
    });
    connect(m_list, &MemberCheckList::checkToggled, this, [this](qint64 id, bool checked) {
        m_selection.setUserChecked(id, checked);
        // The row's mark is read back from the selection instead of trusting the checked value, so
        // the widget and the model cannot disagree.
        m_list->setChecked(id, m_selection.isSelected(id));
        // Checking the last unchecked listed customer makes the counts equal, so renderCount also
        // ticks Select All.
        renderCount();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(create, &QPushButton::clicked, this, &SuperAdminAddCampaignDialog::create);
    DialogKeys::install(this, create);
    DiscardChangesGuard::install(this);

    auto* heading = new QHBoxLayout;
    heading->addWidget(CampaignsStyle::sectionLabel(QStringLiteral("Select Customers"), form));
    heading->addStretch();
    heading->addWidget(m_selectedCount);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(create);
    // The fields scroll when the window is too low for them; the title and the buttons stay in view.
    auto* body = new QWidget(form);
    auto* fields = new QVBoxLayout(body);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(10);
    fields->addWidget(CampaignsStyle::caption(QStringLiteral("Campaign Name"), body));
    fields->addWidget(nameField());
    fields->addSpacing(6);
    fields->addLayout(heading);
    // The filter row is parented to body, so it scrolls with the fields.
    fields->addLayout(buildFilterRow(body));
    fields->addWidget(m_selectAll);
    fields->addWidget(CampaignsStyle::divider(body));
    fields->addWidget(m_listPages);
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

void SuperAdminAddCampaignDialog::refilter()
{
    QList<MemberRow> rows;
    // Each row carries its selected state as it is when the row is built. Customers hidden by the
    // filter keep their selection.
    for (const User& user : m_selection.filteredUsers())
        rows.append(
            MemberRow{user.id, user.name, user.email, chipsOf(user), m_selection.isSelected(user.id)});
    // The label counts only the listed rows. For example, 3 matching customers give "Select All
    // (3)".
    m_selectAll->setText(QStringLiteral("Select All (") + QString::number(rows.size()) + QLatin1Char(')'));
    m_listPages->setCurrentIndex(rows.isEmpty() ? 1 : 0);
    m_list->setRows(std::move(rows));
    // The check marks and the counter are refreshed after the rows are replaced.
    renderChecks();
}

void SuperAdminAddCampaignDialog::renderChecks()
{
    renderCount();
    m_list->updateChecks([this](qint64 id) { return m_selection.isSelected(id); });
}

void SuperAdminAddCampaignDialog::renderCount()
{
    // This recomputes filteredUsers on every call, so each check change runs the whole filter
    // again.
    m_selectAll->setChecked(m_selection.isSelectAllChecked());
    // The count includes selected customers that the current filter hides.
    m_selectedCount->setText(QString::number(m_selection.selectedIds().size()) + QStringLiteral(" selected"));
}

void SuperAdminAddCampaignDialog::create()
{
    // Stops here when checkName reports the name as not acceptable.
    if (!checkName())
        return;
    if (m_selection.selectedIds().isEmpty()) {
        MessageBar::show(messageAnchor(), QStringLiteral("Please select at least one customer"));
        return;
    }
    // The ids are in the order they were selected. The signal is emitted before accept, so
    // receivers see it while the dialog is still open.
    emit completed(AddCampaignResult{nameField()->text(), m_selection.selectedIds()});
    accept();
}
