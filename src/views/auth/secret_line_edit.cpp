#include "views/auth/secret_line_edit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

SecretLineEdit::SecretLineEdit(QWidget* parent) : QLineEdit(parent)
{
    setDragEnabled(false);
    setTextHidden(true);
}

void SecretLineEdit::setTextHidden(bool hidden)
{
    // Qt drops the sensitive hints when a field becomes Normal; this one stays sensitive while shown.
    setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    setInputMethodHints(inputMethodHints() | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                        Qt::ImhNoAutoUppercase);
}

void SecretLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SecretLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt names the standard entries; copying and cutting go, the rest stays.
    for (QAction* action : menu->actions()) {
        const QString name = action->objectName();
        if (name == QLatin1String("edit-copy") || name == QLatin1String("edit-cut"))
            menu->removeAction(action);
    }
    menu->popup(event->globalPos());
}
