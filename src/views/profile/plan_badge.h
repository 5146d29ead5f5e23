#pragma once

#include <QColor>
#include <QFrame>

class QLabel;

// The plan of the signed-in user: a gold "PREMIUM" badge with a star, or a light grey "FREE PLAN" badge
// with a person.
class PlanBadge : public QFrame
{
    Q_OBJECT
public:
    explicit PlanBadge(QWidget* parent);

    void setPremium(bool premium);
    bool isPremium() const { return m_premium; }
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_icon;
    QLabel* m_text;
    bool m_premium = false;
    QColor m_fill;
};
