/*
 * Styles a combo box like the text fields through a palette-resolved style sheet, then paints its
 * own chevron over the standard drawing. The style sheet strips the drop-down's border and
 * reserves 32 pixels at the right edge, and paintEvent draws the chevron inside that strip.
 */
#include "widgets/field_combo_box.h"

#include "widgets/combo_box_accessible.h"
#include "widgets/palette.h"

#include <QPainter>
#include <QPainterPath>

FieldComboBox::FieldComboBox(QWidget* parent) : QComboBox(parent)
{
    ComboBoxAccessible::installFactory(); // named by its label, not by its current text
    setProperty("clickable", true);
    // When focused, the border grows by a pixel and the padding shrinks by one, so the text does
    // not shift.
    setStyleSheet(
        Palette::sheet(QStringLiteral("QComboBox { border: 1px solid @fieldBorder; border-radius: 8px; "
                                      "padding: 10px 12px; background: white;"
                                      " color: @ink; font-size: 14px; }"
                                      "QComboBox:focus { border: 2px solid @blue; padding: 9px 11px; }"
                                      "QComboBox::drop-down { border: none; width: 32px; }")));
}

void FieldComboBox::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The centre sits 18 pixels from the right edge, inside the 32-pixel drop-down area; the
    // chevron spans 10 by 5 pixels around it.
    const QPointF centre(width() - 18.0, height() / 2.0);
    QPainterPath chevron;
    chevron.moveTo(centre + QPointF(-5.0, -2.5));
    chevron.lineTo(centre + QPointF(0.0, 2.5));
    chevron.lineTo(centre + QPointF(5.0, -2.5));
    // Grey while enabled and the disabled colour otherwise, with round caps and joins so the
    // antialiased stroke has no sharp ends.
    painter.setPen(QPen(isEnabled() ? Palette::kIconGrey : Palette::kDisabled, 1.8, Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(chevron);
}
