#pragma once

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QTimer>

class QAbstractButton;

// A small turning progress indicator shown in place of a button's icon while its work runs; stopping puts
// the icon the button had back. Belongs to the button.
class ButtonSpinner : public QObject
{
    Q_OBJECT
public:
    enum class Gap
    {
        None,
        BeforeLabel // the frames keep Icons::withLabelGap's space before the label
    };

    ButtonSpinner(QAbstractButton* button, const QColor& color, int diameter, Gap gap = Gap::None);

    void setRunning(bool running);
    bool isRunning() const { return m_timer.isActive(); }

private:
    void showFrame();

    QAbstractButton* m_button;
    QColor m_color;
    int m_diameter;
    Gap m_gap;
    QIcon m_icon;
    int m_angle = 0;
    QTimer m_timer;
};
