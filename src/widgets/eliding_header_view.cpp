/*
 * Elides each header section's title to the section width minus the fixed text margin, before the
 * style draws it; negative room is clamped to zero.
 */
#include "widgets/eliding_header_view.h"

#include <QStyleOptionHeader>

ElidingHeaderView::ElidingHeaderView(Qt::Orientation orientation, int textMargin, QWidget* parent)
    : QHeaderView(orientation, parent), m_textMargin(textMargin)
{
}

void ElidingHeaderView::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    const int room = qMax(0, sectionSize(logicalIndex) - m_textMargin);
    option->text = fontMetrics().elidedText(option->text, Qt::ElideRight, room);
}
