/*
 * Animates a button's icon as a spinner: a timer advances the angle by SpinnerWidget's step and
 * sets a newly drawn frame as the icon, while setRunning saves the icon on start and restores it
 * on stop.
 */
#include "widgets/button_spinner.h"

#include "widgets/icons.h"
#include "widgets/spinner_widget.h"

#include <QAbstractButton>

ButtonSpinner::ButtonSpinner(QAbstractButton* button, const QColor& color, int diameter, Gap gap)
    : QObject(button), m_button(button), m_color(color), m_diameter(diameter), m_gap(gap)
{
    m_timer.setInterval(SpinnerWidget::kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // The modulo keeps the angle within 0 to 359.
        m_angle = (m_angle + SpinnerWidget::kStepDegrees) % 360;
        showFrame();
    });
}

void ButtonSpinner::setRunning(bool running)
{
    // A second start would save a spinner frame as the icon to restore, so a call that changes
    // nothing returns here.
    if (running == isRunning())
        return;
    if (running) {
        m_icon = m_button->icon();
        m_angle = 0;
        showFrame();
        m_timer.start();
    } else {
        m_timer.stop();
        m_button->setIcon(m_icon);
    }
}

void ButtonSpinner::showFrame()
{
    const QPixmap frame = SpinnerWidget::frame(m_diameter, m_color, m_angle, m_button->devicePixelRatioF());
    m_button->setIcon(m_gap == Gap::BeforeLabel ? Icons::withLabelGap(frame) : QIcon(frame));
}
