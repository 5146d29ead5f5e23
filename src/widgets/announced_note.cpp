#include "widgets/announced_note.h"

#include "widgets/announced_note_accessible.h"
#include "widgets/palette.h"

#include <QAccessible>

AnnouncedNote::AnnouncedNote(QWidget* parent) : QLabel(parent)
{
    AnnouncedNoteAccessible::installFactory();
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(Palette::sheet(QStringLiteral("color: @mutedText; font-size: 13px;")));
    hide();
}

void AnnouncedNote::setNote(const QString& text)
{
    if (text == this->text() && isHidden() == text.isEmpty())
        return;
    // A screen reader speaks a notification when it starts showing: a new text is shown again.
    hide();
    setText(text);
    if (text.isEmpty())
        return;
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    show();
}
