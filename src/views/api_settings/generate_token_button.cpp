#include "views/api_settings/generate_token_button.h"

#include "widgets/brand.h"
#include "widgets/palette.h"
#include "widgets/spinner_widget.h"

namespace {
const QColor kDisabledText = Palette::kMutedText;
}

GenerateTokenButton::GenerateTokenButton(const QString& label, const QString& icon, Look look,
                                         QWidget* parent)
    : QPushButton(label, parent), m_label(label), m_icon(Icons::buttonIcon(icon, Qt::white))
{
    setIcon(m_icon);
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
    m_spinTimer.setInterval(SpinnerWidget::kFrameMs);
    connect(&m_spinTimer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + SpinnerWidget::kStepDegrees) % 360;
        showSpinnerFrame();
    });
}

void GenerateTokenButton::setGenerating(bool generating)
{
    if (generating == m_generating)
        return;
    m_generating = generating;
    setEnabled(!generating);
    if (generating) {
        setText(QStringLiteral("Generating..."));
        setAccessibleName(QStringLiteral("Generating..."));
        m_angle = 0;
        showSpinnerFrame();
        m_spinTimer.start();
    } else {
        m_spinTimer.stop();
        setText(m_label);
        setAccessibleName(m_label);
        setIcon(m_icon);
    }
}

void GenerateTokenButton::showSpinnerFrame()
{
    setIcon(Icons::withLabelGap(SpinnerWidget::frame(Icons::kButtonIconSize, kDisabledText, m_angle)));
}
