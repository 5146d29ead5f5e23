#pragma once

#include <QDialog>

// Shows an existing device's API key as a QR code and as selectable text, with a button that copies it.
class ApiKeyDialog : public QDialog
{
    Q_OBJECT
public:
    ApiKeyDialog(const QString& apiKey, QWidget* parent);

    static constexpr int kMaxWidth = 500;

    // Puts the key on the clipboard and says so.
    void copyKey();

private:
    QString m_apiKey;
};
