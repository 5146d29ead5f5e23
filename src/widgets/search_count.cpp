/*
 * Adds clearing on Escape to a search field through an event filter. The match-count label and the
 * field's accessible description are updated together, and assistive technology is told of both
 * changes.
 */
#include "widgets/search_count.h"

#include "widgets/screen_shortcuts.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {
// Parented to the field, so it is deleted along with it.
class EscapeClears : public QObject
{
public:
    explicit EscapeClears(QLineEdit* field) : QObject(field), m_field(field)
    {
        field->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Escape is consumed only when there is text to clear; on an empty field it passes on,
        // e.g. to close a dialog.
        if (watched == m_field && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !m_field->text().isEmpty()) {
            m_field->clear();
            return true;
        }
        return false;
    }

private:
    QLineEdit* m_field;
};
} // namespace

void SearchCount::clearOnEscape(QLineEdit* field)
{
    new EscapeClears(field);
}

void SearchCount::show(QLabel* label, QLineEdit* field, const QString& count)
{
    // An unchanged count returns early, so a screen reader is not told the same count again on
    // every keystroke.
    if (label->text() == count)
        return;
    label->setText(count);
    label->setAccessibleName(count);
    field->setAccessibleDescription(
        count + QStringLiteral(". ") +
        ScreenShortcuts::withKey(field->accessibleName(), ScreenShortcuts::kSearch));
    QAccessibleEvent nameChanged(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    QAccessibleEvent descriptionChanged(field, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&descriptionChanged);
}
