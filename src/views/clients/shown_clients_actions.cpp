/*
 * Offers three actions over the clients the finder currently shows. Each first checks the shown
 * count and puts an error in the message bar when it is zero. The campaign actions open a
 * self-deleting AudienceDialog with a new AudienceCubit and the shown ids. The SMS action collects
 * the shown clients' mobiles and emits them.
 */
#include "views/clients/shown_clients_actions.h"

#include "blocs/clients/audience_cubit.h"
#include "blocs/clients/client_finder_cubit.h"
#include "views/clients/audience_dialog.h"
#include "widgets/message_bar.h"

#include <QWidget>

ShownClientsActions::ShownClientsActions(ClientFinderCubit& finder, CampaignRepository& campaigns,
                                         QWidget* anchor)
    : QObject(anchor), m_finder(finder), m_campaigns(campaigns), m_anchor(anchor)
{
}

bool ShownClientsActions::refuseEmpty()
{
    if (m_finder.shownCount() > 0)
        return false;
    MessageBar::showError(m_anchor, AudienceCubit::emptyListMessage());
    return true;
}

void ShownClientsActions::createCampaign()
{
    openAudienceDialog(true);
}

void ShownClientsActions::addToCampaign()
{
    openAudienceDialog(false);
}

void ShownClientsActions::openAudienceDialog(bool create)
{
    if (refuseEmpty())
        return;
    auto* dialog = new AudienceDialog(create ? AudienceDialog::Mode::CreateCampaign
                                             : AudienceDialog::Mode::AddToCampaign,
                                      new AudienceCubit(m_campaigns), m_finder.shownIds(), m_anchor);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this,
            [this, dialog] { MessageBar::show(m_anchor, dialog->summary(), MessageBar::Kind::Success); });
    dialog->open();
}

void ShownClientsActions::sendSms()
{
    if (refuseEmpty())
        return;
    QStringList mobiles;
    // One number per shown client, in shown order, taken as stored: there is no blank check and no
    // removal of duplicates.
    mobiles.reserve(m_finder.shownCount());
    for (int i = 0; i < m_finder.shownCount(); ++i)
        mobiles.append(m_finder.shownClient(i).mobile);
    emit sendSmsRequested(mobiles);
}
