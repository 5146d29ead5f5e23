/*
 * Forwards each styling call to the matching ButtonStyle function, so the clients screen and its
 * dialogs share the common button and title looks.
 */
#include "views/clients/clients_style.h"

#include "widgets/button_style.h"

#include <QLabel>
#include <QPushButton>

void ClientsStyle::makeDarkButton(QPushButton* button)
{
    ButtonStyle::makeDark(button);
}

void ClientsStyle::makeTextButton(QPushButton* button)
{
    ButtonStyle::makeText(button);
}

void ClientsStyle::makeDangerButton(QPushButton* button)
{
    ButtonStyle::makeDanger(button);
}

void ClientsStyle::makeDialogTitle(QLabel* label)
{
    ButtonStyle::makeDialogTitle(label);
}
