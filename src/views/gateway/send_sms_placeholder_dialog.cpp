/*
 * Modal dialog showing a title with "via" and the device name, a close control wired to reject,
 * and a fixed notice that sending is not available. It offers no input and sends nothing.
 */
#include "views/gateway/send_sms_placeholder_dialog.h"

#include "views/gateway/dialog_title_bar.h"

#include <QLabel>
#include <QVBoxLayout>

SendSmsPlaceholderDialog::SendSmsPlaceholderDialog(qint64 deviceId, const QString& deviceName,
                                                   QWidget* parent)
    : QDialog(parent), m_deviceId(deviceId)
{
    setObjectName(QStringLiteral("sendSmsPlaceholderDialog"));
    setWindowTitle(QStringLiteral("Send SMS"));
    setModal(true);
    setStyleSheet(QStringLiteral("#sendSmsPlaceholderDialog { background: white; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(16);
    auto* title = new DialogTitleBar(QStringLiteral("Send SMS"), QStringLiteral("via ") + deviceName, this);
    connect(title, &DialogTitleBar::closeRequested, this, &QDialog::reject);
    layout->addWidget(title);
    auto* text = new QLabel(QStringLiteral("Sending through a device is coming soon."), this);
    text->setTextFormat(Qt::PlainText);
    text->setStyleSheet(QStringLiteral("font-size: 14px; color: #607D8B;"));
    layout->addWidget(text);
    // 500 pixels wide, matching SendSmsDialog's maximum, with the height the content asks for.
    resize(500, sizeHint().height());
}
