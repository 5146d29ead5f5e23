#pragma once

#include "core/platform/clipboard.h"

// The system clipboard through QGuiApplication.
class DesktopClipboard : public Clipboard
{
public:
    void setText(const QString& text) override;
};
