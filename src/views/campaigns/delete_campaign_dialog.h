#pragma once

#include <QDialog>

class QPushButton;

// Asks before deleting a campaign: "Delete Campaign", the question naming the campaign in double quotes,
// "Cancel" (answers no) and a red "Delete" (answers yes). Dismissing it answers no.
class DeleteCampaignDialog : public QDialog
{
    Q_OBJECT
public:
    DeleteCampaignDialog(const QString& campaignName, QWidget* parent);

    // "Are you sure you want to delete "<name>"?"
    static QString question(const QString& campaignName);

    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QPushButton* m_cancel;
    QPushButton* m_delete;
};
