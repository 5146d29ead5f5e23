#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

class QDialog;
class QWidget;

// Unsaved changes are never lost silently. The guard remembers the values of the dialog's input fields (line
// and text edits, combo boxes, check boxes and switches, spin and date boxes, check lists); closing the
// dialog without submitting (Cancel, Escape, the window's close) after the user changed one of them asks
// "Discard changes?" with "Discard" and "Keep editing", Keep editing being the default and the Escape answer.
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
    static DiscardChangesGuard* install(QDialog* dialog);
    static DiscardChangesGuard* of(const QDialog* dialog);
    // True when dialog may close: no guard, not shown, nothing changed, or the user chose "Discard".
    static bool allowsClose(QDialog* dialog);

    // The current values become the unchanged ones.
    void markClean();
    bool hasChanges() const;
    // Asks "Discard changes?" when something changed; true to close.
    bool confirmClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DiscardChangesGuard(QDialog* dialog);
    QHash<QObject*, QVariant> values() const;
    void rememberNewFields();
    bool isInside(const QObject* object) const;

    QDialog* m_dialog;
    QHash<QObject*, QVariant> m_clean;
    bool m_touched = false;
    bool m_asking = false;
};
