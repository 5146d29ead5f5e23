#pragma once

#include "widgets/palette.h"

#include <QColor>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The shared look of the campaigns screen and its dialogs.
class CampaignsStyle
{
public:
    static QColor darkBlue() { return Palette::kDarkBlue; }
    static QColor headerGrey() { return Palette::kHeaderGrey; }
    static QColor borderGrey() { return Palette::kLightBorder; }
    static QColor textColor() { return Palette::kText; }
    static QColor mutedText() { return Palette::kMutedText; }

    // Dark blue with white text: "Add Campaign", "Create", "Save".
    static void makeDarkButton(QPushButton* button);
    // Plain text buttons: "Cancel", "Select All", "Clear All".
    static void makeTextButton(QPushButton* button);
    // Red with white text: the confirmation's "Delete".
    static void makeDangerButton(QPushButton* button);
    // A dialog's title line.
    static QLabel* dialogTitle(const QString& text, QWidget* parent);
    // The label over a field (every dialog's field labels look alike), or a bold section label
    // ("Select Clients").
    static QLabel* caption(const QString& text, QWidget* parent);
    static QLabel* sectionLabel(const QString& text, QWidget* parent);
    // A thin horizontal line.
    static QWidget* divider(QWidget* parent);
    // A text field under a caption: the caption is its accessible name.
    static QLineEdit* textField(const QString& label, const QString& objectName, QWidget* parent);
    // A search field with the search icon in front; the hint is its accessible name. Enter there never
    // submits a dialog.
    static QLineEdit* searchField(const QString& hint, const QString& objectName, QWidget* parent);
    // The white dialog background and its controls.
    static QString dialogSheet();
};
