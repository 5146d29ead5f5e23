#pragma once

#include "models/campaign.h"

#include <QList>
#include <QString>

#include <variant>

// Created, nothing asked yet.
struct CampaignsInitial
{
    bool operator==(const CampaignsInitial&) const = default;
};

// The list is being loaded.
struct CampaignsLoading
{
    bool operator==(const CampaignsLoading&) const = default;
};

// The campaigns, in the service's order.
struct CampaignsLoaded
{
    QList<Campaign> campaigns;
    bool operator==(const CampaignsLoaded&) const = default;
};

// The last operation failed; the error's text form.
struct CampaignsError
{
    QString message;
    bool operator==(const CampaignsError&) const = default;
};

using CampaignsState = std::variant<CampaignsInitial, CampaignsLoading, CampaignsLoaded, CampaignsError>;
