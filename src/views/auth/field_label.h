#pragma once

#include <QLabel>

// The label above a sign-up field: dark grey, medium weight, with a red " *" after it when the field is
// required; 8 units of space below.
class FieldLabel : public QLabel
{
    Q_OBJECT
public:
    FieldLabel(const QString& text, bool required, QWidget* parent);

    QString labelText() const { return m_text; }
    bool isRequired() const { return m_required; }

private:
    QString m_text;
    bool m_required;
};
