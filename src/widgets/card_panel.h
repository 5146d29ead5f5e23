#pragma once

#include <QWidget>

// A white panel with rounded corners and a light shadow, painted directly (no graphics effect, so a table
// inside repaints alone while it scrolls). Lay children out inside contentsRect(): with Content::Flush that
// is the card itself (a child that fills it rounds its own corners), with Content::Padded it keeps clear of
// the rounded corners.
class CardPanel : public QWidget
{
    Q_OBJECT
public:
    enum class Content
    {
        Padded,
        Flush
    };

    static constexpr int kRadius = 12;
    static constexpr int kShadow = 8; // room around the card for its shadow

    explicit CardPanel(QWidget* parent = nullptr, Content content = Content::Padded);

    // The card's rectangle inside the panel (the rest is shadow).
    QRect cardRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
