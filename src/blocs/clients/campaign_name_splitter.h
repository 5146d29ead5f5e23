#pragma once

#include "models/client.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// Reads a client's campaign names out of the one text the service joins them into ("A, B"), where a
// campaign's own name may hold ", " too ("North, East"). Such names are learnt from the list itself: a client
// in one campaign names it whole. A joined text with more parts than the client has campaigns is then read
// with the longest known names first; one that has no more parts than campaigns is split at every ", ".
class CampaignNameSplitter
{
public:
    explicit CampaignNameSplitter(const QList<Client>& clients);

    // The client's campaign names, in their order; none without campaign_names.
    QStringList split(const Client& client) const;

private:
    QSet<QString> m_known; // whole names that hold ", "
    qsizetype m_mostParts = 1;
};
