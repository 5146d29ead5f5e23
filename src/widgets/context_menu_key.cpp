/*
 * Turns Shift+F10 into a keyboard context-menu event. install puts one filter on the application
 * object, and the filter rewrites that key press for whichever widget receives it.
 */
#include "widgets/context_menu_key.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

void ContextMenuKey::install()
{
    static QObject* installed = nullptr;
    if (installed || !qApp)
        return;
    installed = new ContextMenuKey(qApp);
    qApp->installEventFilter(installed);
}

bool ContextMenuKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is masked off, so Shift and nothing else may accompany F10.
    if (key->key() != Qt::Key_F10 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const QPoint pos = widget->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, pos, widget->mapToGlobal(pos), Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &menu);
    return true;
}
