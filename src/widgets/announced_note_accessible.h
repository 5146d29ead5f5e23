#pragma once

#include <QAccessibleWidget>

class AnnouncedNote;

// What assistive technology sees of an AnnouncedNote: a notification (AT-SPI's role for a message a screen
// reader speaks when it appears) named by the note's text.
class AnnouncedNoteAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncedNoteAccessible(AnnouncedNote* note);

    // Registers the interface for every AnnouncedNote (once per process).
    static void installFactory();

    QString text(QAccessible::Text t) const override;
};
