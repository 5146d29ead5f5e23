/*
 * Walks every widget under a root and every action in its menus, collecting "Class objectName" for
 * each visible control that assistive technology would find without a name.
 */
#include "support/accessibility_audit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
bool isControl(const QWidget* w)
{
    // Only these kinds count as controls; labels, frames and containers are never reported.
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

QString describe(const QObject* o)
{
    return QString::fromLatin1(o->metaObject()->className()) + u' ' + o->objectName();
}
} // namespace

QStringList controlsWithoutAccessibleName(const QWidget* root)
{
    QStringList missing;
    const auto widgets = root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // Visibility is relative to the root's window, so controls on hidden pages are skipped.
        if (!w->isVisibleTo(root->window()) || !isControl(w))
            continue;
        // A combo box's line edit is named through the combo box.
        if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        // A name of only whitespace counts as missing, as does a widget with no accessible
        // interface.
        if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
            missing.append(describe(w));
    }
    // Actions are not widgets, so they are checked apart: text or, failing that, a tool tip names
    // one, and separators need neither.
    for (const QMenu* menu : root->findChildren<QMenu*>())
        for (const QAction* action : menu->actions())
            if (!action->isSeparator() && action->text().isEmpty() && action->toolTip().isEmpty())
                missing.append(QStringLiteral("QAction in ") + describe(menu));
    return missing;
}
