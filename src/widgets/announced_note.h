#pragma once

#include <QLabel>

// A short status line that assistive technology reads out when it appears, without taking the focus (what a
// live region does on the web): "Waiting for the system keyring…". To AT-SPI it is a notification, named by
// its text; Qt tells a screen reader when it is shown, so a new text is shown afresh. Plain text, centred,
// wrapped; hidden while it has no text.
class AnnouncedNote : public QLabel
{
    Q_OBJECT
public:
    explicit AnnouncedNote(QWidget* parent);

    // Shows text and announces it, or hides the note when text is empty; the same text again does nothing.
    void setNote(const QString& text);
};
