#pragma once

#include <QColor>
#include <QString>

class QPushButton;
class QLabel;

// The shared look of the clients screen and its dialogs.
class ClientsStyle
{
public:
    static QColor darkBlue() { return QColor(0x0D, 0x47, 0xA1); }
    static QColor headerGrey() { return QColor(0xF5, 0xF5, 0xF5); }
    static QColor borderGrey() { return QColor(0xE0, 0xE0, 0xE0); }
    static QColor textColor() { return QColor(0x21, 0x21, 0x21); }
    static QColor mutedText() { return QColor(0x75, 0x75, 0x75); }

    // Dark blue with white text: "Add Client", "Next", "Create", "Update".
    static void makeDarkButton(QPushButton* button);
    // Plain text buttons of the dialogs: "Cancel", "Back".
    static void makeTextButton(QPushButton* button);
    // Red with white text: the confirmation's "Delete".
    static void makeDangerButton(QPushButton* button);
    // A dialog's title line.
    static void makeDialogTitle(QLabel* label);
};
