#pragma once

#include <QWidget>

// A white panel with rounded corners and a light shadow, painted directly (no graphics effect, so the
// table inside repaints alone while it scrolls). Lay children out inside contentsRect().
class CardPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRadius = 12;
    static constexpr int kShadow = 8; // room around the card for its shadow

    explicit CardPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
