#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

// An indeterminate circular progress indicator: an arc turning while the widget is visible.
class SpinnerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SpinnerWidget(int diameter, const QColor& color, QWidget* parent = nullptr);

    // One frame of the arc, for places that show the indicator as an icon (a button while it works).
    static QPixmap frame(int diameter, const QColor& color, int angle, qreal devicePixelRatio = 2.0);
    // Frames advance by this many degrees every kFrameMs.
    static constexpr int kStepDegrees = 30;
    static constexpr int kFrameMs = 80;

    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_diameter;
    QColor m_color;
    int m_angle = 0;
    QTimer m_timer;
};
