/*
 * Keeps pointer cursors in step with widget state through one application-wide event filter: when
 * a widget is polished, enabled or disabled, or gets a dynamic property, buttons and widgets
 * marked "clickable" get the hand or the arrow.
 */
#include "core/cursor_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>

namespace {
void applyCursor(QWidget* w)
{
    const bool clickable = qobject_cast<QAbstractButton*>(w) || w->property("clickable").toBool();
    if (!clickable)
        return;
    w->setCursor(w->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}
} // namespace

void CursorTheme::install()
{
    // The static pointer turns repeated calls into no-ops; the filter is a child of the
    // application.
    static CursorTheme* theme = nullptr;
    if (theme || !qApp)
        return;
    theme = new CursorTheme(qApp);
    qApp->installEventFilter(theme);
}

bool CursorTheme::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if ((type == QEvent::Polish || type == QEvent::EnabledChange || type == QEvent::DynamicPropertyChange) &&
        watched->isWidgetType())
        applyCursor(static_cast<QWidget*>(watched));
    // Returning the base result lets every event go on to its widget.
    return QObject::eventFilter(watched, event);
}
