/*
 * Gives a dialog one keyboard policy. Escape rejects it, and a plain Enter clicks the focused
 * non-checkable button, or else the primary button, unless focus is on a marked search field.
 * install reuses the DialogKeys already attached to the dialog and only changes its primary. The
 * primary is the only default button, and defaults are applied again on every show.
 */
#include "widgets/dialog_keys.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace {
constexpr char kSearchFieldProperty[] = "searchField";

bool isEnter(const QKeyEvent* event)
{
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // The keypad flag is ignored so the keypad Enter counts; any other modifier, such as Ctrl with
    // Enter, is not handled here.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier;
}
} // namespace

DialogKeys* DialogKeys::install(QDialog* dialog, QPushButton* primary)
{
    if (DialogKeys* existing = of(dialog)) {
        existing->setPrimary(primary);
        return existing;
    }
    return new DialogKeys(dialog, primary);
}

DialogKeys* DialogKeys::of(const QDialog* dialog)
{
    // Only direct children are searched, which is where the constructor places the object by
    // parenting it to the dialog.
    return dialog ? dialog->findChild<DialogKeys*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void DialogKeys::markSearchField(QWidget* field)
{
    field->setProperty(kSearchFieldProperty, true);
}

bool DialogKeys::isSearchField(const QWidget* widget)
{
    return widget && widget->property(kSearchFieldProperty).toBool();
}

DialogKeys::DialogKeys(QDialog* dialog, QPushButton* primary) : QObject(dialog), m_dialog(dialog)
{
    setObjectName(QStringLiteral("dialogKeys"));
    dialog->installEventFilter(this);
    setPrimary(primary);
}

QPushButton* DialogKeys::primary() const
{
    return m_primary;
}

void DialogKeys::setPrimary(QPushButton* primary)
{
    if (m_primary && m_primary != primary)
        m_primary->setDefault(false);
    m_primary = primary;
    applyDefaults();
}

void DialogKeys::applyDefaults()
{
    for (QPushButton* button : m_dialog->findChildren<QPushButton*>()) {
        if (button == m_primary)
            continue;
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    if (m_primary) {
        // Auto-default is off even for the primary, so moving focus onto another button never
        // makes that button the default; pressEnter decides what Enter does.
        m_primary->setAutoDefault(false);
        m_primary->setDefault(true);
    }
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_dialog)
        return false;
    if (event->type() == QEvent::Show)
        applyDefaults(); // buttons added after install
    else if (event->type() == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent*>(event));
    return false;
}

bool DialogKeys::handleKey(QKeyEvent* event)
{
    // Only what the focused control left alone arrives here (a line edit passes Enter and Escape on).
    if (event->matches(QKeySequence::Cancel)) {
        m_dialog->reject();
        return true;
    }
    if (!isEnter(event))
        return false;
    pressEnter();
    return true;
}

void DialogKeys::pressEnter()
{
    QWidget* focused = m_dialog->focusWidget();
    // Enter in a search field is swallowed, so it neither submits nor closes the dialog.
    if (isSearchField(focused))
        return;
    auto* button = qobject_cast<QAbstractButton*>(focused);
    // A checkable button is skipped so that Enter never toggles it, and Enter then goes to the
    // primary instead.
    if (button && !button->isCheckable() && button->isVisible() && button->isEnabled()) {
        button->click();
        return;
    }
    if (m_primary && m_primary->isVisible() && m_primary->isEnabled())
        m_primary->click();
}
