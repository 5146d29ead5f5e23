/*
 * A flat combo box for a status filter: the style sheet removes its frame and border and reserves
 * a 22 px drop-down area, and paintEvent draws a grey chevron there after the default painting.
 */
#include "views/campaigns/status_filter_box.h"

#include "widgets/combo_box_accessible.h"
#include "widgets/palette.h"

#include <QPainter>
#include <QPainterPath>

StatusFilterBox::StatusFilterBox(QWidget* parent) : QComboBox(parent)
{
    ComboBoxAccessible::installFactory(); // named by its label, not by its current text
    setFrame(false);
    setProperty("clickable", true);
    setStyleSheet(
        QStringLiteral("QComboBox { border: none; background: white; font-size: 14px; padding: 6px 4px; }"
                       "QComboBox::drop-down { border: none; width: 22px; }"));
}

void StatusFilterBox::paintEvent(QPaintEvent* event)
{
    // The base painting comes first so that the chevron is drawn on top of it.
    QComboBox::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The centre is 11 px from the right edge, the middle of the 22 px drop-down area set in the
    // constructor. The chevron spans 9 px across and 4.5 px down around that point.
    const QPointF centre(width() - 11.0, height() / 2.0);
    QPainterPath chevron;
    chevron.moveTo(centre + QPointF(-4.5, -2.0));
    chevron.lineTo(centre + QPointF(0.0, 2.5));
    chevron.lineTo(centre + QPointF(4.5, -2.0));
    painter.setPen(QPen(Palette::kIconGrey, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(chevron);
}
