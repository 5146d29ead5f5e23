/*
 * Builds a modal confirmation dialog with a title, a question naming the campaign, and "Cancel"
 * and "Delete" buttons wired to reject and accept. The caller reads the answer from the dialog's
 * accepted and rejected outcome.
 */
#include "views/campaigns/delete_campaign_dialog.h"

#include "views/campaigns/campaigns_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString DeleteCampaignDialog::question(const QString& campaignName)
{
    // "Spring Sale" gives: Are you sure you want to delete "Spring Sale"? Quotes inside the name
    // are not escaped.
    return QStringLiteral("Are you sure you want to delete \"") + campaignName + QStringLiteral("\"?");
}

DeleteCampaignDialog::DeleteCampaignDialog(const QString& campaignName, QWidget* parent)
    : QDialog(parent), m_cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_delete(new QPushButton(QStringLiteral("Delete"), this))
{
    const QString title = QStringLiteral("Delete Campaign");
    setObjectName(QStringLiteral("deleteCampaignDialog"));
    setWindowTitle(title);
    setModal(true);
    setMinimumWidth(400);
    setStyleSheet(CampaignsStyle::dialogSheet());

    auto* text = new QLabel(question(campaignName), this);
    text->setObjectName(QStringLiteral("confirmText"));
    // Plain text, so a campaign name containing markup shows literally.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("font-size: 14px; color: #424242;"));

    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    CampaignsStyle::makeTextButton(m_cancel);
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    CampaignsStyle::makeDangerButton(m_delete);
    // Cancel is the default button, so pressing Enter answers no instead of deleting.
    m_cancel->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_delete, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_delete);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(14);
    layout->addWidget(CampaignsStyle::dialogTitle(title, this));
    layout->addWidget(text);
    layout->addLayout(buttons);
}
