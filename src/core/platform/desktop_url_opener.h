#pragma once

#include "core/platform/url_opener.h"

// Opens http and https addresses in the desktop's browser; nothing else can be opened.
class DesktopUrlOpener : public UrlOpener
{
public:
    bool canOpen(const QUrl& url) const override;
    bool open(const QUrl& url) override;
};
