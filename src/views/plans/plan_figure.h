#pragma once

#include <QWidget>

class QLabel;

// One figure of a plan card: a small grey caption over its value.
class PlanFigure : public QWidget
{
    Q_OBJECT
public:
    PlanFigure(const QString& caption, const QString& value, QWidget* parent);

    QString caption() const;
    QString value() const;

private:
    QLabel* m_caption;
    QLabel* m_value;
};
