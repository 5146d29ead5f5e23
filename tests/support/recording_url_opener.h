#pragma once

#include "core/platform/url_opener.h"

#include <QList>

// A URL opener that records what it was asked to open; `openable` decides what canOpen answers.
class RecordingUrlOpener : public UrlOpener
{
public:
    bool canOpen(const QUrl& url) const override
    {
        asked.append(url);
        return openable;
    }
    bool open(const QUrl& url) override
    {
        opened.append(url);
        return openable;
    }

    bool openable = true;
    mutable QList<QUrl> asked;
    QList<QUrl> opened;
};
