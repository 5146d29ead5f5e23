#pragma once

#include <QColor>
#include <QWidget>

// A decorative square of 5 × 5 small round dots, 3 units apart; it takes no input and no focus.
class DotsPattern : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDots = 5;
    static constexpr int kGap = 3;

    // The sign-up screen's pattern: 50 units, green at 25 % opacity.
    explicit DotsPattern(QWidget* parent);
    DotsPattern(int side, const QColor& color, QWidget* parent);

    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};
