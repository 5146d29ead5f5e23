#pragma once

#include "widgets/palette.h"

#include <QColor>
#include <QString>

class QPushButton;
class QLabel;

// The shared look of the clients screen and its dialogs.
class ClientsStyle
{
public:
    static QColor darkBlue() { return Palette::kDarkBlue; }
    static QColor headerGrey() { return Palette::kHeaderGrey; }
    static QColor borderGrey() { return Palette::kBorder; }
    static QColor textColor() { return Palette::kText; }
    static QColor mutedText() { return Palette::kMutedText; }

    // Dark blue with white text: "Add Client", "Next", "Create", "Update".
    static void makeDarkButton(QPushButton* button);
    // Plain text buttons of the dialogs: "Cancel", "Back".
    static void makeTextButton(QPushButton* button);
    // Red with white text: the confirmation's "Delete".
    static void makeDangerButton(QPushButton* button);
    // A dialog's title line.
    static void makeDialogTitle(QLabel* label);
};
