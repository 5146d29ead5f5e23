#include "views/clients/clients_style.h"

#include <QLabel>
#include <QPushButton>

void ClientsStyle::makeDarkButton(QPushButton* button)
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

void ClientsStyle::makeTextButton(QPushButton* button)
{
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; color: #0D47A1; border: none; border-radius: 6px;"
        " padding: 9px 14px; font-size: 14px; font-weight: 600; }"
        "QPushButton:hover { background: #E3F2FD; }"
        "QPushButton:focus { outline: none; border: 2px solid #90CAF9; padding: 7px 12px; }"));
}

void ClientsStyle::makeDangerButton(QPushButton* button)
{
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: #E53935; color: white; border: none; border-radius: 6px; "
                       "padding: 9px 18px;"
                       " font-size: 14px; font-weight: 600; }"
                       "QPushButton:hover { background: #D32F2F; }"
                       "QPushButton:focus { outline: none; border: 2px solid #FFCDD2; padding: 7px 16px; }"));
}

void ClientsStyle::makeDialogTitle(QLabel* label)
{
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold; color: #212121;"));
}
