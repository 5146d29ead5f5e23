/*
 * Keeps a password field's text inside it: hidden echo at start, no dragging, no copy or cut by
 * key or menu, and input methods told it is sensitive. setTextHidden switches echo and adds the
 * hints again each time.
 */
#include "views/auth/secret_line_edit.h"

#include "widgets/line_edit_menu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

SecretLineEdit::SecretLineEdit(QWidget* parent) : QLineEdit(parent)
{
    // Dragging selected text out would otherwise let it leave the field without the clipboard
    // shortcuts.
    setDragEnabled(false);
    setTextHidden(true);
}

void SecretLineEdit::setTextHidden(bool hidden)
{
    // Qt drops the sensitive hints when a field becomes Normal; this one stays sensitive while shown.
    setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    // The hints are OR'd into the current ones, so any other hints set on the field stay.
    setInputMethodHints(inputMethodHints() | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                        Qt::ImhNoAutoUppercase);
}

void SecretLineEdit::keyPressEvent(QKeyEvent* event)
{
    // The shortcuts are accepted and dropped, so neither QLineEdit nor a parent acts on them.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SecretLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // popup() does not block, so the menu must delete itself once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Copying and cutting go, the rest stays.
    for (const auto entry : {LineEditMenu::Entry::Copy, LineEditMenu::Entry::Cut})
        if (QAction* action = LineEditMenu::find(menu, entry))
            menu->removeAction(action);
    menu->popup(event->globalPos());
}
