#pragma once

class QLabel;
class QString;
class QWidget;

// The look every dialog shares for what it builds itself.
class DialogStyle
{
public:
    // The label above a dialog's field, as plain text; buddy, when given, is the field it names.
    static QLabel* fieldLabel(const QString& text, QWidget* parent, QWidget* buddy = nullptr);
};
