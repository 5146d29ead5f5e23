#pragma once

#include "core/platform/clipboard.h"

// The system clipboard through QGuiApplication. A secret goes with the MIME type
// "x-kde-passwordManagerHint" = "secret", which clipboard managers (Klipper and others) honour by keeping
// it out of their history.
class DesktopClipboard : public Clipboard
{
public:
    static constexpr auto kSecretHintType = "x-kde-passwordManagerHint";

    void setText(const QString& text) override;
    void setSecret(const QString& secret) override;
    void clearSecret() override;

private:
    QString m_secret; // the last secret written, until it is cleared or replaced
};
