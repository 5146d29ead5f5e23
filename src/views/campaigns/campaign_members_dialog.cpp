/*
 * Base of the campaign dialogs. It reparents the members cubit to itself, so the cubit lives and
 * dies with the dialog, and calls the subclass's renderMembers on every change the cubit
 * publishes. It also owns the "Campaign Name" field and its empty check. For the add dialogs it
 * shows a progress page until showForm swaps in the form. Closing goes through a discard-changes
 * guard.
 */
#include "views/campaigns/campaign_members_dialog.h"

#include "blocs/campaigns/campaign_members_cubit.h"
#include "models/client.h"
#include "views/campaigns/campaigns_style.h"
#include "widgets/dialog_fit.h"
#include "widgets/discard_changes_guard.h"
#include "widgets/message_bar.h"
#include "widgets/spinner_widget.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

CampaignMembersDialog::CampaignMembersDialog(CampaignMembersCubit* members, const QString& objectName,
                                             const QString& title, QWidget* parent)
    : QDialog(parent), m_members(members),
      m_name(CampaignsStyle::textField(QStringLiteral("Campaign Name"), QStringLiteral("campaignNameField"),
                                       this))
{
    setObjectName(objectName);
    setWindowTitle(title);
    setModal(true);
    setStyleSheet(CampaignsStyle::dialogSheet());
    // From here on the dialog owns the cubit, and Qt deletes it with the dialog.
    m_members->setParent(this);
    connect(m_members, &CubitBase::changed, this, &CampaignMembersDialog::renderMembers);
}

bool CampaignMembersDialog::isLoading() const
{
    return m_members->state().loading;
}

bool CampaignMembersDialog::checkName()
{
    // Only an empty string fails; a name of only spaces passes.
    if (!m_name->text().isEmpty())
        return true;
    MessageBar::show(messageAnchor(), QStringLiteral("Please enter campaign name"));
    return false;
}

QWidget* CampaignMembersDialog::progressPage(int diameter, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* centre = new QGridLayout(page);
    auto* spinner = new SpinnerWidget(diameter, CampaignsStyle::darkBlue(), page);
    spinner->setObjectName(QStringLiteral("dialogProgress"));
    centre->addWidget(spinner, 0, 0, Qt::AlignCenter);
    return page;
}

void CampaignMembersDialog::useLoadingPageUntilForm(QWidget* form, int width)
{
    // The requested width goes through DialogFit before it sizes both pages, so the loading page
    // and the form share one width.
    width = DialogFit::fittingWidth(parentWidget(), width);
    m_loadingPage = progressPage(36, this);
    m_loadingPage->setFixedSize(width, 120);
    m_form = form;
    m_form->setFixedWidth(width);
    // The form stays hidden until showForm. showForm needs this method to have run first, since
    // both page pointers start null.
    m_form->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // SetFixedSize makes the dialog take its layout's size hint, so it shrinks to the 120-pixel
    // loading page and then grows to the form once that is shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_loadingPage);
    layout->addWidget(m_form);
}

void CampaignMembersDialog::showForm()
{
    m_loadingPage->hide();
    m_form->show();
    // Focus goes to the name field once the form appears, so the user can type at once.
    m_name->setFocus();
}

QList<MemberRow> CampaignMembersDialog::clientRows(const QList<Client>& clients,
                                                   const std::function<bool(qint64)>& isSelected)
{
    QList<MemberRow> rows;
    rows.reserve(clients.size());
    for (const Client& client : clients)
        rows.append(MemberRow{client.id, client.name, client.mobile, {}, isSelected(client.id)});
    return rows;
}

void CampaignMembersDialog::reject()
{
    // Escape and Cancel both land here, so either closes only when the guard agrees.
    if (DiscardChangesGuard::allowsClose(this))
        QDialog::reject();
}
