#pragma once

#include "widgets/icons.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

// One statistic: title and icon on top, the value in large figures, an optional subtitle. With a tap
// action the whole card is the tap target (mouse, or Enter/Space when it has the focus); without one it
// does not react. Assistive technology sees a tappable card as a button (StatCardAccessible).
class StatCard : public QWidget
{
    Q_OBJECT
public:
    static constexpr QSize kSize{250, 180};

    StatCard(const QString& title, const QString& value, const std::optional<QString>& subtitle,
             const QString& icon, const QColor& accent, std::function<void()> onTap, QWidget* parent);

    QString title() const { return m_title; }
    QString value() const { return m_value; }
    std::optional<QString> subtitle() const { return m_subtitle; }
    QColor accent() const { return m_accent; }
    bool isTappable() const { return bool(m_onTap); }
    // Runs the card's action (nothing without one): a click, Enter or Space, or the accessible press.
    void tap();

    QSize sizeHint() const override { return kSize; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    const QString m_title;
    const QString m_value;
    const std::optional<QString> m_subtitle;
    const QColor m_accent;
    const std::function<void()> m_onTap;
    bool m_pressed = false;
    bool m_hovered = false;
};
