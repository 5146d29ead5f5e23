#pragma once

#include "core/platform/clipboard.h"

#include <QStringList>

// A clipboard that keeps every text written to it (the last one is what a paste would give). Secrets are
// recorded as texts too, and listed in secrets; clearSecret empties it (an empty text) only while the last
// text is the last secret, as the desktop clipboard does.
class RecordingClipboard : public Clipboard
{
public:
    void setText(const QString& text) override
    {
        texts.append(text);
        m_secret.clear();
    }
    void setSecret(const QString& secret) override
    {
        texts.append(secret);
        secrets.append(secret);
        m_secret = secret;
    }
    void clearSecret() override
    {
        ++clearRequests;
        if (!m_secret.isEmpty() && text() == m_secret)
            texts.append(QString());
        m_secret.clear();
    }
    QString text() const { return texts.isEmpty() ? QString() : texts.last(); }

    QStringList texts;
    QStringList secrets;
    int clearRequests = 0;

private:
    QString m_secret;
};
