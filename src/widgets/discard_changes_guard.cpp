/*
 * Tracks whether the user changed the input fields under a root widget, and asks before those
 * changes are dropped. An application-wide event filter marks the guard touched on the first key,
 * click, wheel, input-method or drop event inside the root. At that moment it snapshots the field
 * values, so fills made by code before then count as clean. Later events add snapshots for fields
 * that have appeared since. hasChanges() compares a fresh snapshot with the clean one, and
 * confirmClose() and allowsLeave() ask only when they differ, with m_asking keeping the filter and
 * nested questions quiet while a box is open.
 */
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
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

namespace {
// Caps how many top-level rows of a check list are read per snapshot, so a huge model is not
// walked in full on every input event; rows past 5000 are not compared.
constexpr int kMaxCheckRows = 5000;

// True when any ancestor is a combo box, meaning widget is one of the combo's inner parts.
bool insideComboBox(const QWidget* widget)
{
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<const QComboBox*>(w))
            return true;
    }
    return false;
}

// Collects the check state of each checkable first-column row under the view's root index; with no
// model or no checkable row it gives an invalid variant, which values() skips.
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
    // Date edits are also spin boxes, so they must be caught above; every other spin box is
    // compared by its displayed text.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        return spin->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->isCheckable() ? QVariant(button->isChecked()) : QVariant();
    if (auto* view = qobject_cast<QAbstractItemView*>(widget))
        return checkStates(view);
    return {};
}
} // namespace

DiscardChangesGuard* DiscardChangesGuard::install(QWidget* root)
{
    // Installing again reuses the existing guard and re-takes its clean values instead of adding a
    // second filter.
    if (DiscardChangesGuard* existing = of(root)) {
        existing->markClean();
        return existing;
    }
    return new DiscardChangesGuard(root);
}

DiscardChangesGuard* DiscardChangesGuard::of(const QWidget* root)
{
    return root ? root->findChild<DiscardChangesGuard*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool DiscardChangesGuard::allowsClose(QWidget* root)
{
    DiscardChangesGuard* guard = of(root);
    return !guard || guard->confirmClose();
}

QList<DiscardChangesGuard*> DiscardChangesGuard::changedIn(const QWidget* area)
{
    QList<DiscardChangesGuard*> changed;
    if (!area)
        return changed;
    QList<DiscardChangesGuard*> guards = area->findChildren<DiscardChangesGuard*>();
    for (DiscardChangesGuard* guard : guards) {
        if (guard->m_root->isVisible() && guard->hasChanges())
            changed.append(guard);
    }
    return changed;
}

bool DiscardChangesGuard::allowsLeave(QWidget* area)
{
    const QList<DiscardChangesGuard*> changed = changedIn(area);
    if (changed.isEmpty())
        return true;
    QPointer<DiscardChangesGuard> first(changed.first());
    // Flagging every changed guard first keeps their filters and confirmClose() quiet while the
    // single box is open.
    for (DiscardChangesGuard* guard : changed)
        guard->m_asking = true;
    const bool discard = ask(first->m_root);
    // Guards can be deleted while the modal box runs its event loop, so QPointer copies let the
    // loop skip the ones that are gone.
    QList<QPointer<DiscardChangesGuard>> alive(changed.cbegin(), changed.cend());
    for (const QPointer<DiscardChangesGuard>& guard : alive) {
        if (!guard)
            continue;
        guard->m_asking = false;
        if (discard)
            guard->discard();
    }
    if (!discard && first)
        first->bringToFront();
    return discard;
}

bool DiscardChangesGuard::ask(QWidget* parent)
{
    const QString question = QStringLiteral("Discard changes?");
    QMessageBox box(QMessageBox::Question, question, question, QMessageBox::NoButton, parent);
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
    // Escape or closing the box yields Keep editing, so only an explicit click on Discard returns
    // true.
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == discard;
}

DiscardChangesGuard::DiscardChangesGuard(QWidget* root) : QObject(root), m_root(root)
{
    setObjectName(QStringLiteral("discardChangesGuard"));
    // Filters the whole application, not just root, because keys and clicks go to the focused
    // child widget; isInside() narrows them down.
    qApp->installEventFilter(this);
}

void DiscardChangesGuard::markClean()
{
    m_clean = values();
}

void DiscardChangesGuard::rememberNewFields()
{
    // Only fields missing from m_clean are added, so a known field keeps its first-seen value and
    // an edit to it still shows as a change.
    const QHash<QObject*, QVariant> now = values();
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (!m_clean.contains(it.key()))
            m_clean.insert(it.key(), it.value());
    }
}

// Not the fields of a dialog opened inside the root (it has its own guard), nor ignored ones.
bool DiscardChangesGuard::isWatched(const QWidget* widget) const
{
    // A window or an ignored widget between widget and m_root cuts it off. Example: a line edit in
    // a child QDialog meets isWindow() on that dialog and is not watched.
    for (const QWidget* w = widget; w && w != m_root; w = w->parentWidget()) {
        if (w->isWindow() || w->property("discardChangesIgnored").toBool())
            return false;
    }
    return true;
}

QHash<QObject*, QVariant> DiscardChangesGuard::values() const
{
    QHash<QObject*, QVariant> result;
    for (QWidget* widget : m_root->findChildren<QWidget*>()) {
        if (!isWatched(widget))
            continue;
        const QVariant value = valueOf(widget);
        if (value.isValid())
            result.insert(widget, value);
    }
    return result;
}

bool DiscardChangesGuard::hasChanges() const
{
    // Before the first input event nothing is compared, so a dialog the user never touched closes
    // without asking.
    if (!m_touched)
        return false;
    const QHash<QObject*, QVariant> now = values();
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const auto clean = m_clean.constFind(it.key());
        // A field missing from the clean snapshot is skipped; one that appeared after the last
        // input event counts as unchanged.
        if (clean != m_clean.cend() && clean.value() != it.value())
            return true;
    }
    return false;
}

bool DiscardChangesGuard::confirmClose()
{
    // A question for this guard is already open, either its own or from allowsLeave(); refusing
    // keeps the root open meanwhile.
    if (m_asking)
        return false;
    if (!m_root->isVisible() || !hasChanges())
        return true;
    QPointer<DiscardChangesGuard> self(this);
    m_asking = true;
    const bool discard = ask(m_root);
    // The box's event loop may have deleted the guard along with its root; then nothing is touched
    // and the close is refused.
    if (!self)
        return false;
    m_asking = false;
    return discard;
}

void DiscardChangesGuard::discard()
{
    markClean();
    m_touched = false;
    emit discarded();
}

void DiscardChangesGuard::bringToFront()
{
    m_root->window()->raise();
    m_root->window()->activateWindow();
}

bool DiscardChangesGuard::isInside(const QObject* object) const
{
    // Child windows parented under root count as inside, so input in a nested dialog also marks
    // this guard touched.
    for (const QObject* o = object; o; o = o->parent()) {
        if (o == m_root)
            return true;
    }
    return false;
}

bool DiscardChangesGuard::eventFilter(QObject* watched, QEvent* event)
{
    // The question box's own clicks and keys must neither touch nor re-snapshot the fields.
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
            // The first event takes the full snapshot; later events only add fields that are new
            // since then.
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
