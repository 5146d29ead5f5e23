#pragma once

#include <QWidget>

// The "BEST VALUE" band across a card's top-right corner: a short gradient band turned 45 degrees, cut by
// the card's rounded corner. Place it in the card's top-right corner; it lets clicks through.
class BestValueRibbon : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSize = 110;
    static constexpr int kCornerRadius = 12; // the card's corner

    explicit BestValueRibbon(QWidget* card);

    QString text() const;
    // Keeps the ribbon in the card's top-right corner.
    void place();

protected:
    void paintEvent(QPaintEvent* event) override;
};
