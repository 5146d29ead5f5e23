#pragma once

#include "core/platform/clipboard.h"

#include <QStringList>

// A clipboard that keeps every text written to it (the last one is what a paste would give).
class RecordingClipboard : public Clipboard
{
public:
    void setText(const QString& text) override { texts.append(text); }
    QString text() const { return texts.isEmpty() ? QString() : texts.last(); }

    QStringList texts;
};
