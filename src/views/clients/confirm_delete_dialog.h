#pragma once

#include <QDialog>

class QPushButton;

// Asks before deleting: a title, a question, "Cancel" (answers no) and a red "Delete" (answers yes).
// Dismissing it answers no.
class ConfirmDeleteDialog : public QDialog
{
    Q_OBJECT
public:
    ConfirmDeleteDialog(const QString& title, const QString& text, QWidget* parent);

    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QPushButton* m_cancel;
    QPushButton* m_delete;
};
