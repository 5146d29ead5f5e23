#pragma once

#include <QDialog>

// Stands in for a sending dialog ("Send SMS", "Send Email", a campaign's sends) until it exists: the title
// with the recipient under it, a note saying sending is not available yet, and "Close". It never accepts, so
// a caller's "sent" message never shows.
class SendPlaceholderDialog : public QDialog
{
    Q_OBJECT
public:
    // recipient: the line under the title ("To: Ana (+1555…)", "Campaign: Spring Sale", "via Pixel 7").
    SendPlaceholderDialog(const QString& title, const QString& recipient, const QString& note,
                          QWidget* parent);
};
