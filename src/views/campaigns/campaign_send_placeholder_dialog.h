#pragma once

#include <QDialog>

// Stands in for the campaign sending dialogs until they exist: the title, a short note and "Close".
// It never reports a send.
class CampaignSendPlaceholderDialog : public QDialog
{
    Q_OBJECT
public:
    CampaignSendPlaceholderDialog(const QString& title, const QString& campaignName, QWidget* parent);
};
