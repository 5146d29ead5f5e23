/*
 * Supplies an accessible interface for combo boxes through a factory that Qt consults when it
 * builds interfaces. installFactory registers the factory at most once per process, and the
 * factory answers only at the QComboBox class name by wrapping the widget. The interface takes its
 * name from the label or placeholder and its value from the typed or current text. Its children
 * are the popup view and any line edit, and both of its actions toggle the popup.
 */
#include "widgets/combo_box_accessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace {
QAccessibleInterface* comboBoxFactory(const QString& className, QObject* object)
{
    // Asked for each class up the hierarchy: subclasses (FieldComboBox) are served at "QComboBox", before
    // Qt's own factory, which was installed first.
    if (className != QLatin1String("QComboBox"))
        return nullptr;
    auto* box = qobject_cast<QComboBox*>(object);
    return box ? new ComboBoxAccessible(box) : nullptr;
}
} // namespace

ComboBoxAccessible::ComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

void ComboBoxAccessible::installFactory()
{
    // The function-local static's initializer runs once, so repeated calls register the factory a
    // single time.
    static const bool installed = [] {
        QAccessible::installFactory(comboBoxFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QComboBox* ComboBoxAccessible::box() const
{
    return static_cast<QComboBox*>(widget());
}

QString ComboBoxAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: {
        // The accessible name or the buddy label's text.
        QString name = QAccessibleWidget::text(t);
        if (name.isEmpty())
            name = box()->placeholderText();
        // Falls back to the current text only when there is neither a label-derived name nor a
        // placeholder.
        return name.isEmpty() ? box()->currentText() : name;
    }
    case QAccessible::Value:
        // An editable box reports what is typed, which may differ from the current item's text.
        return box()->isEditable() && box()->lineEdit() ? box()->lineEdit()->text() : box()->currentText();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State ComboBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = box()->view() && box()->view()->isVisible();
    state.editable = box()->isEditable();
    return state;
}

int ComboBoxAccessible::childCount() const
{
    // Child 0 is always the popup view; child 1 exists only while the box is editable and has a
    // line edit, which child and indexOfChild follow too.
    return box()->isEditable() && box()->lineEdit() ? 2 : 1;
}

QAccessibleInterface* ComboBoxAccessible::child(int index) const
{
    if (index == 0)
        return QAccessible::queryAccessibleInterface(box()->view());
    if (index == 1 && box()->isEditable() && box()->lineEdit())
        return QAccessible::queryAccessibleInterface(box()->lineEdit());
    return nullptr;
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    if (child->object() == box()->view())
        return 0;
    if (box()->isEditable() && child->object() == box()->lineEdit())
        return 1;
    return -1;
}

QStringList ComboBoxAccessible::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

void ComboBoxAccessible::doAction(const QString& actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction())
        return;
    if (box()->view() && box()->view()->isVisible())
        box()->hidePopup();
    else
        box()->showPopup();
}

QStringList ComboBoxAccessible::keyBindingsForAction(const QString&) const
{
    return {};
}
