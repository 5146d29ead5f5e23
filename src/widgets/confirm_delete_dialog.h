#pragma once

#include <QDialog>

class QPushButton;

// Asks before deleting: a title, a question, "Cancel" (answers no, the default button) and a red "Delete"
// (answers yes). Dismissing it (Escape, the window's close) answers no.
class ConfirmDeleteDialog : public QDialog
{
    Q_OBJECT
public:
    ConfirmDeleteDialog(const QString& title, const QString& text, QWidget* parent);

    // "Are you sure you want to delete "<name>"?" followed by " <consequence>" when one is given.
    static QString quotedQuestion(const QString& name, const QString& consequence = QString());

    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QPushButton* m_cancel;
    QPushButton* m_delete;
};
