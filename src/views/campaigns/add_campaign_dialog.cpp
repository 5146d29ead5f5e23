#include "views/campaigns/add_campaign_dialog.h"

#include "core/provided_objects.h"
#include "repositories/campaign_repository.h"
#include "views/campaigns/campaigns_style.h"
#include "views/campaigns/member_check_box.h"
#include "views/campaigns/member_check_list.h"
#include "widgets/message_bar.h"
#include "widgets/spinner_widget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

AddCampaignDialog::AddCampaignDialog(QWidget* parent)
    : QDialog(parent), m_repository(ProvidedObjects::of<CampaignRepository>(parent)),
      m_loadingPage(new QWidget(this))
{
    setObjectName(QStringLiteral("addCampaignDialog"));
    setWindowTitle(QStringLiteral("Add Campaign"));
    setModal(true);
    setStyleSheet(CampaignsStyle::dialogSheet());

    // Only a progress indicator while loading; the dialog then takes the size of the form (and follows it).
    auto* centre = new QGridLayout(m_loadingPage);
    auto* spinner = new SpinnerWidget(36, CampaignsStyle::darkBlue(), m_loadingPage);
    spinner->setObjectName(QStringLiteral("dialogProgress"));
    centre->addWidget(spinner, 0, 0, Qt::AlignCenter);
    m_loadingPage->setFixedSize(kWidth, 120);
    m_form = buildForm();
    m_form->setFixedWidth(kWidth);
    m_form->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_loadingPage);
    layout->addWidget(m_form);

    loadClients();
}

QWidget* AddCampaignDialog::buildForm()
{
    auto* form = new QWidget(this);
    m_name =
        CampaignsStyle::textField(QStringLiteral("Campaign Name"), QStringLiteral("campaignNameField"), form);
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

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_selection.setSearchText(text);
        refilter();
    });
    connect(m_selectAll, &QCheckBox::clicked, this, [this](bool checked) {
        m_selection.setSelectAll(checked);
        renderChecks();
    });
    connect(m_list, &MemberCheckList::checkToggled, this, [this](qint64 id, bool checked) {
        m_selection.setClientChecked(id, checked);
        renderChecks();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(create, &QPushButton::clicked, this, &AddCampaignDialog::create);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(create);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(10);
    layout->addWidget(CampaignsStyle::dialogTitle(QStringLiteral("Add Campaign"), form));
    layout->addSpacing(6);
    layout->addWidget(CampaignsStyle::caption(QStringLiteral("Campaign Name"), form));
    layout->addWidget(m_name);
    layout->addSpacing(6);
    layout->addWidget(CampaignsStyle::sectionLabel(QStringLiteral("Select Clients"), form));
    layout->addWidget(m_search);
    layout->addWidget(m_selectAll);
    layout->addWidget(CampaignsStyle::divider(form));
    layout->addWidget(m_list);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    return form;
}

QCoro::Task<> AddCampaignDialog::loadClients()
{
    QPointer<AddCampaignDialog> self(this);
    try {
        QList<Client> clients = co_await m_repository.getClientsForDropdown();
        if (!self)
            co_return;
        m_selection.setClients(std::move(clients));
    } catch (...) {
        // Nothing is shown: a campaign without clients can still be created.
        if (!self)
            co_return;
    }
    m_loading = false;
    refilter();
    m_loadingPage->hide();
    m_form->show();
    m_name->setFocus();
}

void AddCampaignDialog::refilter()
{
    QList<MemberRow> rows;
    for (const Client& client : m_selection.filteredClients())
        rows.append(MemberRow{client.id, client.name, client.mobile, {}, m_selection.isSelected(client.id)});
    m_list->setRows(std::move(rows));
    renderChecks();
}

void AddCampaignDialog::renderChecks()
{
    m_selectAll->setChecked(m_selection.isSelectAll());
    m_list->updateChecks([this](qint64 id) { return m_selection.isSelected(id); });
}

void AddCampaignDialog::create()
{
    if (m_name->text().isEmpty()) {
        MessageBar::show(messageAnchor(), QStringLiteral("Please enter campaign name"));
        return;
    }
    QVariantList ids;
    for (const qint64 id : m_selection.selectedIds())
        ids.append(id);
    emit completed(QVariantMap{{QStringLiteral("name"), m_name->text()}, {QStringLiteral("clients"), ids}});
    accept();
}
