#pragma once

#include "models/short_url.h"

#include <QList>
#include <QString>

#include <variant>

// Nothing loaded yet.
struct ShortUrlsInitial
{
    bool operator==(const ShortUrlsInitial&) const = default;
};

// The list is being loaded.
struct ShortUrlsLoading
{
    bool operator==(const ShortUrlsLoading&) const = default;
};

// The links, in the service's order.
struct ShortUrlsLoaded
{
    QList<ShortUrl> urls;
    bool operator==(const ShortUrlsLoaded&) const = default;
};

// A load or an action failed; message is what the screen shows.
struct ShortUrlsError
{
    QString message;
    bool operator==(const ShortUrlsError&) const = default;
};

// Published even when equal to the current state (ShortUrlsCubit): every error shows its message bar.
using ShortUrlsState = std::variant<ShortUrlsInitial, ShortUrlsLoading, ShortUrlsLoaded, ShortUrlsError>;
