#include "views/campaigns/edit_campaign_dialog.h"

#include "core/error_text.h"
#include "repositories/campaign_repository.h"
#include "views/campaigns/campaigns_style.h"
#include "views/campaigns/member_check_list.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/spinner_widget.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

EditCampaignDialog::EditCampaignDialog(Campaign campaign, CampaignRepository& repository, QWidget* parent)
    : QDialog(parent), m_campaign(std::move(campaign)), m_repository(repository), m_selection(m_campaign),
      m_name(CampaignsStyle::textField(QStringLiteral("Campaign Name"), QStringLiteral("campaignNameField"),
                                       this)),
      m_clientsPages(new QStackedWidget(this)), m_cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_save(new QPushButton(QStringLiteral("Save"), this)),
      m_saveSpinner(new SpinnerWidget(18, Qt::white, m_save))
{
    setObjectName(QStringLiteral("editCampaignDialog"));
    setWindowTitle(QStringLiteral("Edit Campaign"));
    setModal(true);
    setFixedWidth(kWidth);
    setStyleSheet(CampaignsStyle::dialogSheet());
    m_name->setText(m_campaign.name);

    auto* loading = new QWidget(this);
    auto* centre = new QGridLayout(loading);
    auto* spinner = new SpinnerWidget(32, CampaignsStyle::darkBlue(), loading);
    spinner->setObjectName(QStringLiteral("dialogProgress"));
    centre->addWidget(spinner, 0, 0, Qt::AlignCenter);
    m_clientsPages->addWidget(loading);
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

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(10);
    layout->addWidget(CampaignsStyle::dialogTitle(QStringLiteral("Edit Campaign"), this));
    layout->addSpacing(6);
    layout->addWidget(CampaignsStyle::caption(QStringLiteral("Campaign Name"), this));
    layout->addWidget(m_name);
    layout->addSpacing(6);
    layout->addWidget(CampaignsStyle::sectionLabel(QStringLiteral("Select Clients"), this));
    layout->addWidget(m_clientsPages);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    renderChecks();
    loadClients();
}

QWidget* EditCampaignDialog::buildClientsArea()
{
    auto* area = new QWidget(this);
    m_search =
        CampaignsStyle::searchField(QStringLiteral("Search clients"), QStringLiteral("searchField"), area);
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
    connect(selectAll, &QPushButton::clicked, this, [this] {
        m_selection.selectAll();
        renderChecks();
    });
    connect(clearAll, &QPushButton::clicked, this, [this] {
        m_selection.clearAll();
        renderChecks();
    });
    connect(m_list, &MemberCheckList::checkToggled, this, [this](qint64 id, bool checked) {
        m_selection.setClientChecked(id, checked);
        renderChecks();
    });

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(selectAll);
    row->addWidget(clearAll);
    row->addStretch();
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_search);
    layout->addLayout(row);
    layout->addWidget(box);
    layout->addWidget(m_selectedCount);
    return area;
}

QCoro::Task<> EditCampaignDialog::loadClients()
{
    QPointer<EditCampaignDialog> self(this);
    try {
        QList<Client> clients = co_await m_repository.getClientsForDropdown();
        if (!self)
            co_return;
        m_selection.setClients(std::move(clients));
    } catch (...) {
        // Nothing is shown; the campaign's current members stay selected.
        if (!self)
            co_return;
    }
    m_loading = false;
    refilter();
    m_clientsPages->setCurrentIndex(1);
}

void EditCampaignDialog::refilter()
{
    QList<MemberRow> rows;
    for (const Client& client : m_selection.filteredClients())
        rows.append(MemberRow{client.id, client.name, client.mobile, {}, m_selection.isSelected(client.id)});
    m_list->setRows(std::move(rows));
    renderChecks();
}

void EditCampaignDialog::renderChecks()
{
    m_selectedCount->setText(QString::number(m_selection.selectedIds().size()) +
                             QStringLiteral(" clients selected"));
    m_list->updateChecks([this](qint64 id) { return m_selection.isSelected(id); });
}

void EditCampaignDialog::renderSaving()
{
    m_cancel->setEnabled(!m_saving);
    m_save->setEnabled(!m_saving);
    m_save->setText(m_saving ? QString() : QStringLiteral("Save"));
    m_saveSpinner->move((m_save->width() - m_saveSpinner->width()) / 2,
                        (m_save->height() - m_saveSpinner->height()) / 2);
    m_saveSpinner->setVisible(m_saving);
}

QCoro::Task<> EditCampaignDialog::save()
{
    if (m_name->text().isEmpty()) {
        MessageBar::show(messageAnchor(), QStringLiteral("Please enter campaign name"));
        co_return;
    }
    if (m_saving)
        co_return;
    QPointer<EditCampaignDialog> self(this);
    m_saving = true;
    renderSaving();
    const qint64 id = m_campaign.id;
    const QString name = m_name->text();
    const QList<qint64> ids = m_selection.selectedIds();
    try {
        co_await m_repository.updateCampaign(id, name, ids);
        if (!self)
            co_return;
        m_saving = false;
        emit saved();
        accept();
        co_return;
    } catch (...) {
        if (!self)
            co_return;
        MessageBar::show(messageAnchor(), QStringLiteral("Error: ") + errorText(std::current_exception()),
                         MessageBar::Kind::Error);
    }
    m_saving = false;
    renderSaving();
}
