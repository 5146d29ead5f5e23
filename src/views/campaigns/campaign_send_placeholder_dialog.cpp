/*
 * Shows a modal dialog with its title, the campaign's name, a fixed note and a single "Close"
 * button. Close rejects, so a caller running it with exec always gets Rejected back. The dialog is
 * fixed at 500 pixels wide, and only the note wraps. It takes its look from the shared campaign
 * dialog sheet.
 */
#include "views/campaigns/campaign_send_placeholder_dialog.h"

#include "views/campaigns/campaigns_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CampaignSendPlaceholderDialog::CampaignSendPlaceholderDialog(const QString& title,
                                                             const QString& campaignName, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("campaignSendPlaceholderDialog"));
    setWindowTitle(title);
    setModal(true);
    setFixedWidth(500);
    setStyleSheet(CampaignsStyle::dialogSheet());

    auto* campaign = new QLabel(QStringLiteral("Campaign: ") + campaignName, this);
    // Plain text shows a campaign name literally, even when it contains markup.
    campaign->setTextFormat(Qt::PlainText);
    campaign->setStyleSheet(QStringLiteral("font-size: 14px; color: #212121;"));
    auto* note = new QLabel(QStringLiteral("Sending to a whole campaign is coming soon."), this);
    note->setObjectName(QStringLiteral("placeholderNote"));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("font-size: 14px; color: #757575;"));

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    CampaignsStyle::makeTextButton(close);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // Created without a parent; addLayout at the end takes it into the main layout.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(14);
    layout->addWidget(CampaignsStyle::dialogTitle(title, this));
    layout->addWidget(campaign);
    layout->addWidget(note);
    layout->addLayout(buttons);
}
