/*
 * Shows a modal dialog with a device's API key as a QR code and as text, plus a button that copies
 * the key. The key is kept in m_apiKey so copyKey can hand it to the platform clipboard's
 * setSecret and then confirm with a message bar.
 */
#include "views/gateway/api_key_dialog.h"

#include "core/platform/clipboard.h"
#include "core/platform/platform_services.h"
#include "views/gateway/api_key_text.h"
#include "views/gateway/qr_code_widget.h"
#include "widgets/button_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialog_title_bar.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ApiKeyDialog::ApiKeyDialog(const QString& apiKey, QWidget* parent) : QDialog(parent), m_apiKey(apiKey)
{
    setObjectName(QStringLiteral("apiKeyDialog"));
    setWindowTitle(QStringLiteral("Device API Key"));
    setModal(true);
    // Width is capped at kMaxWidth; the closing resize opens the dialog at that width with the
    // height its contents need.
    setMaximumWidth(kMaxWidth);
    setStyleSheet(QStringLiteral("#apiKeyDialog { background: white; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(16);
    auto* title = new DialogTitleBar(QStringLiteral("Device API Key"), QString(), this);
    // The title bar's close control rejects the dialog.
    connect(title, &DialogTitleBar::closeRequested, this, &QDialog::reject);
    layout->addWidget(title);

    auto* hint =
        new QLabel(QStringLiteral("Scan this QR code or copy the API key to re-register this device"), this);
    // Plain text, so the hint is never parsed as markup; word wrap lets it break within the capped
    // width.
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    hint->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 14px; color: @iconGrey;")));
    layout->addWidget(hint);

    auto* qr = new QrCodeWidget(apiKey, 200, this);
    qr->setObjectName(QStringLiteral("apiKeyQrCode"));
    layout->addWidget(qr, 0, Qt::AlignHCenter);

    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("apiKeyBox"));
    box->setStyleSheet(
        Palette::sheet(QStringLiteral("#apiKeyBox { background: @headerGrey; border: 1px solid @border; "
                                      "border-radius: 8px; }")));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(12, 10, 12, 10);
    boxLayout->addWidget(new ApiKeyText(apiKey, box));
    layout->addWidget(box);

    auto* copy = new QPushButton(QStringLiteral("Copy API Key"), this);
    copy->setObjectName(QStringLiteral("copyApiKeyButton"));
    copy->setAccessibleName(QStringLiteral("Copy API Key"));
    copy->setIcon(Icons::buttonIcon(QStringLiteral("content_copy"), Qt::white));
    copy->setIconSize(Icons::buttonIconSize());
    ButtonStyle::makeDark(copy);
    connect(copy, &QPushButton::clicked, this, &ApiKeyDialog::copyKey);
    layout->addWidget(copy);
    DialogKeys::install(this, copy);
    // Runs last, once every widget is added, so sizeHint includes them all.
    resize(kMaxWidth, sizeHint().height());
}

void ApiKeyDialog::copyKey()
{
    // Passes the key to the platform clipboard's setSecret, then confirms with a message bar on
    // this dialog.
    PlatformServices::clipboard().setSecret(m_apiKey);
    MessageBar::show(this, QStringLiteral("API Key copied to clipboard"));
}
