/*
 * Fills the whole widget with the brand gradient computed for its current rectangle on each paint.
 */
#include "widgets/gradient_widget.h"

#include "widgets/brand.h"

#include <QPainter>

void GradientWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Brand::gradient(rect()));
}
