#pragma once

#include "views/api_settings/settings_card.h"

// The quick-start card of the API settings screen: the three steps, the webhook endpoints and a documentation
// link.
class QuickStartCard : public SettingsCard
{
    Q_OBJECT
public:
    explicit QuickStartCard(QWidget* parent = nullptr);

signals:
    void documentationRequested();

private:
    QWidget* buildEndpointRow(const QString& path, const QString& description);
};
