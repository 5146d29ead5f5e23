#include "views/campaigns/campaigns_style.h"

#include "views/campaigns/campaign_icons.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void CampaignsStyle::makeDarkButton(QPushButton* button)
{
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: #0D47A1; color: white; border: none; border-radius: 6px; "
                       "padding: 9px 18px;"
                       " font-size: 14px; font-weight: 600; }"
                       "QPushButton:hover { background: #1565C0; }"
                       "QPushButton:pressed { background: #0B3C89; }"
                       "QPushButton:focus { outline: none; border: 2px solid #90CAF9; padding: 7px 16px; }"
                       "QPushButton:disabled { background: #90A4AE; }"));
}

void CampaignsStyle::makeTextButton(QPushButton* button)
{
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; color: #0D47A1; border: none; border-radius: 6px;"
        " padding: 9px 14px; font-size: 14px; font-weight: 600; }"
        "QPushButton:hover { background: #E3F2FD; }"
        "QPushButton:focus { outline: none; border: 2px solid #90CAF9; padding: 7px 12px; }"
        "QPushButton:disabled { color: #90A4AE; }"));
}

void CampaignsStyle::makeDangerButton(QPushButton* button)
{
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: #E53935; color: white; border: none; border-radius: 6px; "
                       "padding: 9px 18px;"
                       " font-size: 14px; font-weight: 600; }"
                       "QPushButton:hover { background: #D32F2F; }"
                       "QPushButton:focus { outline: none; border: 2px solid #FFCDD2; padding: 7px 16px; }"));
}

QLabel* CampaignsStyle::dialogTitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("dialogTitle"));
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold; color: #212121;"));
    return label;
}

QLabel* CampaignsStyle::caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("font-size: 13px; color: #616161;"));
    return label;
}

QLabel* CampaignsStyle::sectionLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: bold; color: #212121;"));
    return label;
}

QWidget* CampaignsStyle::divider(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background: #E0E0E0;"));
    return line;
}

QLineEdit* CampaignsStyle::textField(const QString& label, const QString& objectName, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setAccessibleName(label);
    return field;
}

QLineEdit* CampaignsStyle::searchField(const QString& hint, const QString& objectName, QWidget* parent)
{
    QLineEdit* field = textField(hint, objectName, parent);
    field->setPlaceholderText(hint);
    field->addAction(CampaignIcons::icon(CampaignIcons::Kind::Search, QColor(0x75, 0x75, 0x75)),
                     QLineEdit::LeadingPosition);
    return field;
}

QString CampaignsStyle::dialogSheet()
{
    return QStringLiteral("QDialog { background: white; }"
                          "QCheckBox { font-size: 14px; color: #212121; spacing: 10px; }");
}
