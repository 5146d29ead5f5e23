#include "widgets/discard_changes_guard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

namespace {
constexpr int kMaxCheckRows = 5000;

bool insideComboBox(const QWidget* widget)
{
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<const QComboBox*>(w))
            return true;
    }
    return false;
}

QVariant checkStates(const QAbstractItemView* view)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return {};
    QVariantList states;
    const int rows = std::min(model->rowCount(view->rootIndex()), kMaxCheckRows);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model->index(row, 0, view->rootIndex());
        if (model->flags(index) & Qt::ItemIsUserCheckable)
            states.append(index.data(Qt::CheckStateRole));
    }
    return states.isEmpty() ? QVariant() : QVariant(states);
}

// The value a user can change in widget, or an invalid variant for widgets that hold none.
QVariant valueOf(QWidget* widget)
{
    if (insideComboBox(widget))
        return {}; // the combo's own line edit and popup list: the combo counts
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->isReadOnly() ? QVariant() : QVariant(edit->text());
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        return edit->isReadOnly() ? QVariant() : QVariant(edit->toPlainText());
    if (auto* edit = qobject_cast<QTextEdit*>(widget))
        return edit->isReadOnly() ? QVariant() : QVariant(edit->toHtml());
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    if (auto* date = qobject_cast<QDateTimeEdit*>(widget))
        return date->dateTime();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        return spin->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->isCheckable() ? QVariant(button->isChecked()) : QVariant();
    if (auto* view = qobject_cast<QAbstractItemView*>(widget))
        return checkStates(view);
    return {};
}
} // namespace

DiscardChangesGuard* DiscardChangesGuard::install(QDialog* dialog)
{
    if (DiscardChangesGuard* existing = of(dialog)) {
        existing->markClean();
        return existing;
    }
    return new DiscardChangesGuard(dialog);
}

DiscardChangesGuard* DiscardChangesGuard::of(const QDialog* dialog)
{
    return dialog ? dialog->findChild<DiscardChangesGuard*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool DiscardChangesGuard::allowsClose(QDialog* dialog)
{
    DiscardChangesGuard* guard = of(dialog);
    return !guard || guard->confirmClose();
}

DiscardChangesGuard::DiscardChangesGuard(QDialog* dialog) : QObject(dialog), m_dialog(dialog)
{
    setObjectName(QStringLiteral("discardChangesGuard"));
    qApp->installEventFilter(this);
}

void DiscardChangesGuard::markClean()
{
    m_clean = values();
}

void DiscardChangesGuard::rememberNewFields()
{
    const QHash<QObject*, QVariant> now = values();
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (!m_clean.contains(it.key()))
            m_clean.insert(it.key(), it.value());
    }
}

QHash<QObject*, QVariant> DiscardChangesGuard::values() const
{
    QHash<QObject*, QVariant> result;
    for (QWidget* widget : m_dialog->findChildren<QWidget*>()) {
        const QVariant value = valueOf(widget);
        if (value.isValid())
            result.insert(widget, value);
    }
    return result;
}

bool DiscardChangesGuard::hasChanges() const
{
    if (!m_touched)
        return false;
    const QHash<QObject*, QVariant> now = values();
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const auto clean = m_clean.constFind(it.key());
        if (clean != m_clean.cend() && clean.value() != it.value())
            return true;
    }
    return false;
}

bool DiscardChangesGuard::confirmClose()
{
    if (m_asking)
        return false;
    if (!m_dialog->isVisible() || !hasChanges())
        return true;
    const QString question = QStringLiteral("Discard changes?");
    QMessageBox box(QMessageBox::Question, question, question, QMessageBox::NoButton, m_dialog);
    box.setObjectName(QStringLiteral("discardChangesBox"));
    box.setTextFormat(Qt::PlainText);
    box.setAccessibleName(question);
    QPushButton* discard = box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("discardButton"));
    discard->setAccessibleName(QStringLiteral("Discard"));
    discard->setAccessibleDescription(QStringLiteral("Closes the window and drops the changes"));
    QPushButton* keep = box.addButton(QStringLiteral("Keep editing"), QMessageBox::RejectRole);
    keep->setObjectName(QStringLiteral("keepEditingButton"));
    keep->setAccessibleName(QStringLiteral("Keep editing"));
    keep->setAccessibleDescription(QStringLiteral("Returns to the window with the changes"));
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    m_asking = true;
    box.exec();
    m_asking = false;
    return box.clickedButton() == discard;
}

bool DiscardChangesGuard::isInside(const QObject* object) const
{
    for (const QObject* o = object; o; o = o->parent()) {
        if (o == m_dialog)
            return true;
    }
    return false;
}

bool DiscardChangesGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (m_asking)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::Drop:
        // Runs before the field handles the event: what the fields hold now is what the user starts from.
        if (isInside(watched)) {
            if (!m_touched)
                markClean();
            else
                rememberNewFields();
            m_touched = true;
        }
        break;
    default:
        break;
    }
    return false;
}
