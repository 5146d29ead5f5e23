#pragma once

#include "sim_request.h"
#include "sim_response.h"

struct SimServices;
class SimRouter;

// The caller's mailbox: received e-mails (paged, filtered by read state, searched,
// marked read, deleted) and sent e-mails (paged, sent, deleted). Lists answer
// {"data", "current_page", "last_page", "per_page", "total"} inside the envelope.
class MailboxRoutes
{
public:
    explicit MailboxRoutes(SimServices& services);
    void registerOn(SimRouter& router);

    static constexpr int kPerPage = 20;

private:
    SimResponse received(SimRequest& request);
    SimResponse markRead(SimRequest& request);
    SimResponse removeReceived(SimRequest& request);
    SimResponse sent(SimRequest& request);
    SimResponse send(SimRequest& request);
    SimResponse removeSent(SimRequest& request);
    SimResponse page(const SimRequest& request, const QString& table, const QString& condition,
                     const QVariantList& args, bool received) const;

    SimServices& m_services;
};
