#pragma once

#include <QWidget>

// A white panel with rounded corners and a light shadow, painted directly (the table inside repaints alone
// while it scrolls). Lay children out inside contentsRect().
class CampaignsPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRadius = 12;
    static constexpr int kShadow = 8; // room around the panel for its shadow

    explicit CampaignsPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
