#pragma once

#include <QWidget>

// A plain container painted with the brand gradient.
class GradientWidget : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};
