/*
 * Styles a push button with a white icon on either the brand gradient or an orange background,
 * plus a grey disabled state. setGenerating switches between idle and busy. Busy disables the
 * button, sets "Generating..." as both its text and accessible name, and runs the ButtonSpinner.
 * Idle restores the saved label.
 */
#include "views/api_settings/generate_token_button.h"

#include "widgets/brand.h"
#include "widgets/button_spinner.h"
#include "widgets/palette.h"

namespace {
const QColor kDisabledText = Palette::kMutedText;
}

GenerateTokenButton::GenerateTokenButton(const QString& label, const QString& icon, Look look,
                                         QWidget* parent)
    : QPushButton(label, parent), m_label(label),
      m_spinner(
          new ButtonSpinner(this, kDisabledText, Icons::kButtonIconSize, ButtonSpinner::Gap::BeforeLabel))
{
    setIcon(Icons::buttonIcon(icon, Qt::white));
    setIconSize(Icons::buttonIconSize());
    setAccessibleName(label);
    setMinimumHeight(40);
    const QString background = look == Look::Brand ? Brand::gradientCss() : Palette::css(Palette::kOrange);
    setStyleSheet(
        Palette::sheet(
            QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px; "
                           "padding: 8px 20px; font-size: 14px; font-weight: 600; }"
                           "QPushButton:disabled { background: @border; color: @mutedText; }"))
            .arg(background));
}

void GenerateTokenButton::setGenerating(bool generating)
{
    // Repeating the current state is ignored, so the spinner is not restarted and the text is not
    // reset.
    if (generating == m_generating)
        return;
    m_generating = generating;
    setEnabled(!generating);
    const QString text = generating ? QStringLiteral("Generating...") : m_label;
    setText(text);
    setAccessibleName(text);
    m_spinner->setRunning(generating);
}
