/*
 * Gives each AnnouncedNote an accessible interface with the Notification role. A factory,
 * registered once, answers only for objects whose class name is AnnouncedNote, and the interface
 * reports the label's current text as its name.
 */
#include "widgets/announced_note_accessible.h"

#include "widgets/announced_note.h"

namespace {
QAccessibleInterface* announcedNoteFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String("AnnouncedNote"))
        return nullptr;
    auto* note = qobject_cast<AnnouncedNote*>(object);
    return note ? new AnnouncedNoteAccessible(note) : nullptr;
}
} // namespace

AnnouncedNoteAccessible::AnnouncedNoteAccessible(AnnouncedNote* note)
    : QAccessibleWidget(note, QAccessible::Notification)
{
}

void AnnouncedNoteAccessible::installFactory()
{
    // The function-local static runs the lambda a single time, so every AnnouncedNote constructor
    // can call this while the factory is registered only once.
    static const bool installed = [] {
        QAccessible::installFactory(announcedNoteFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QString AnnouncedNoteAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return static_cast<const AnnouncedNote*>(widget())->text();
    return QAccessibleWidget::text(t);
}
