#pragma once

#include <QObject>

class CampaignRepository;
class ClientFinderCubit;
class QWidget;

// What can be done with the clients the table shows: a new campaign of exactly them, adding them to an
// existing campaign (both in an AudienceDialog, the summary in the message bar once done), or sending them
// an SMS. An empty list is refused with a message before anything opens.
class ShownClientsActions : public QObject
{
    Q_OBJECT
public:
    // anchor: the dialogs' parent and the message bar's window.
    ShownClientsActions(ClientFinderCubit& finder, CampaignRepository& campaigns, QWidget* anchor);

    void createCampaign();
    void addToCampaign();
    void sendSms();

signals:
    // The numbers of the clients shown, for the bulk sending flow.
    void sendSmsRequested(const QStringList& mobiles);

private:
    bool refuseEmpty();
    void openAudienceDialog(bool create);

    ClientFinderCubit& m_finder;
    CampaignRepository& m_campaigns;
    QWidget* m_anchor;
};
