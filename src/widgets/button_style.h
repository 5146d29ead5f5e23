#pragma once

class QLabel;
class QPushButton;

// The looks of the plain buttons and titles that dialogs and screens share.
class ButtonStyle
{
public:
    // Dark blue with white text: "Add Client", "Next", "Create", "Save".
    static void makeDark(QPushButton* button);
    // A borderless dark-blue text button: "Cancel", "Back", "Close", "Select All".
    static void makeText(QPushButton* button);
    // Red with white text: a confirmation's "Delete".
    static void makeDanger(QPushButton* button);
    // A dialog's title line: large, bold, plain text.
    static void makeDialogTitle(QLabel* label);
};
