/*
 * Counts ApplicationWindowIconChange events that reach one widget, through an event filter that
 * never consumes them.
 */
#include "support/window_icon_changes.h"

#include <QEvent>
#include <QWidget>

WindowIconChanges::WindowIconChanges(QWidget* window) : QObject(window)
{
    window->installEventFilter(this);
}

bool WindowIconChanges::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::ApplicationWindowIconChange)
        ++m_count;
    return false;
}
