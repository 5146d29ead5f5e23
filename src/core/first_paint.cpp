/*
 * Watches the paint events of all widgets through an application-wide filter until one reaches the
 * content widget or a descendant, then removes the filter and emits painted from a zero-time timer
 * before deleting itself.
 */
#include "core/first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

FirstPaint::FirstPaint(QWidget* content) : QObject(content), m_content(content)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool FirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint || m_seen || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget != m_content && !m_content->isAncestorOf(widget))
        return false;
    m_seen = true;
    QCoreApplication::instance()->removeEventFilter(this);
    // Queued: the frame being painted reaches the screen first.
    QTimer::singleShot(0, this, [this] {
        emit painted();
        deleteLater();
    });
    return false;
}
