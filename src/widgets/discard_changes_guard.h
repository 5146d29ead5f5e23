#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

class QWidget;

// Unsaved changes are never lost silently. The guard remembers the values of the input fields of a dialog
// or a page (line and text edits, combo boxes, check boxes and switches, spin and date boxes, check lists;
// not those of a dialog opened inside it, which has its own guard, nor of a widget whose property
// "discardChangesIgnored" is true, such as a view switch); closing the dialog without submitting (Cancel,
// Escape, the window's close) or leaving the page after the user changed one of them asks "Discard
// changes?" with "Discard" and "Keep editing", Keep editing being the default and the Escape answer.
// The values are taken when the user first presses a key, clicks or turns the wheel inside the dialog (fields
// that appear later: at the next such event), so what the dialog fills in itself before (a list read from the
// service) is no change. Call markClean() when the dialog loads something after the user started.
// Install it in the constructor; route the dialog's reject() through allowsClose():
//     void MyDialog::reject() { if (DiscardChangesGuard::allowsClose(this)) QDialog::reject(); }
// accept() never asks.
class DiscardChangesGuard : public QObject
{
    Q_OBJECT
public:
    // root is the dialog or the page whose fields are watched.
    static DiscardChangesGuard* install(QWidget* root);
    static DiscardChangesGuard* of(const QWidget* root);
    // True when root may close: no guard, not shown, nothing changed, or the user chose "Discard".
    static bool allowsClose(QWidget* root);
    // The guards of the shown dialogs and pages inside area (area's own included) that hold changes.
    static QList<DiscardChangesGuard*> changedIn(const QWidget* area);
    // Before area goes away with everything in it: asks "Discard changes?" once when a shown dialog or page
    // in it holds changes. "Discard" discards them all (true); "Keep editing" brings the first changed one
    // to the front (false).
    static bool allowsLeave(QWidget* area);
    // The question itself, over parent; true for "Discard".
    static bool ask(QWidget* parent);

    QWidget* root() const { return m_root; }
    // The current values become the unchanged ones.
    void markClean();
    bool hasChanges() const;
    // Asks "Discard changes?" when something changed; true to close.
    bool confirmClose();
    // The user let the changes go elsewhere (the window's close): they count as unchanged, and discarded()
    // tells the owner (which drops what it kept of them).
    void discard();
    // Raises and activates the window of the dialog or page.
    void bringToFront();

signals:
    void discarded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DiscardChangesGuard(QWidget* root);
    QHash<QObject*, QVariant> values() const;
    void rememberNewFields();
    bool isInside(const QObject* object) const;

    bool isWatched(const QWidget* widget) const;

    QWidget* m_root;
    QHash<QObject*, QVariant> m_clean;
    bool m_touched = false;
    bool m_asking = false;
};
