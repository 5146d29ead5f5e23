#pragma once

#include <QObject>
#include <QPointer>

class QDialog;
class QKeyEvent;
class QPushButton;
class QWidget;

// Enter and Escape, the same in every dialog:
//  - Escape cancels the dialog (reject()), wherever the focus is;
//  - Enter in a search or filter field (markSearchField) does nothing: it neither submits nor cancels;
//  - Enter on a focused push or tool button presses that button, as Space does;
//  - Enter anywhere else presses the primary button, only while it is shown and enabled (a busy or hidden
//    primary: nothing happens); a dialog without a primary button ignores Enter.
// The primary button is the dialog's default button (drawn as such); every other push button of the dialog
// gets autoDefault off, so Qt never picks "Cancel" as the default.
// Install it once, after the dialog's buttons exist: DialogKeys::install(this, m_save).
class DialogKeys : public QObject
{
    Q_OBJECT
public:
    // Installs the keys on dialog (which owns them); primary may be null (Enter then presses nothing).
    static DialogKeys* install(QDialog* dialog, QPushButton* primary);
    // The keys installed on dialog, or null.
    static DialogKeys* of(const QDialog* dialog);

    // Marks field as a search or filter field: Enter there does nothing in any dialog.
    static void markSearchField(QWidget* field);
    static bool isSearchField(const QWidget* widget);

    QPushButton* primary() const;
    // Changes the primary button (a dialog whose pages have different primary actions).
    void setPrimary(QPushButton* primary);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogKeys(QDialog* dialog, QPushButton* primary);
    void applyDefaults();
    bool handleKey(QKeyEvent* event);
    void pressEnter();

    QDialog* m_dialog;
    QPointer<QPushButton> m_primary;
};
