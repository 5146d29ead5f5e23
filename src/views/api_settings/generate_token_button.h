#pragma once

#include "widgets/icons.h"

#include <QPushButton>

class ButtonSpinner;

// "Generate Token" / "Regenerate Token": while a generation runs it is disabled, reads "Generating..." and
// shows a small turning progress indicator in place of its icon.
class GenerateTokenButton : public QPushButton
{
    Q_OBJECT
public:
    enum class Look
    {
        Brand,
        Warning
    };

    GenerateTokenButton(const QString& label, const QString& icon, Look look, QWidget* parent = nullptr);

    void setGenerating(bool generating);
    bool isGenerating() const { return m_generating; }

private:
    QString m_label;
    bool m_generating = false;
    ButtonSpinner* m_spinner;
};
