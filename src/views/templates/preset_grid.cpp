/*
 * Places added cards by hand in a two-column grid. resizeEvent sets every card's geometry from
 * cellSize, and heightForWidth reports the height those cells need, so a layout can size the grid
 * to its width.
 */
#include "views/templates/preset_grid.h"

#include "views/templates/preset_card.h"

#include <QToolButton>

PresetGrid::PresetGrid(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void PresetGrid::addCard(PresetCard* card)
{
    card->setParent(this);
    m_cards.append(card);
    // Tab order follows the reading order.
    if (m_cards.size() > 1)
        setTabOrder(m_cards[m_cards.size() - 2]->previewButton(), card);
    setTabOrder(card, card->previewButton());
    updateGeometry();
}

QSize PresetGrid::cellSize(int width) const
{
    // qMax keeps the cell at least 1 wide for very narrow widths.
    const int cellWidth = qMax(1, (width - (kColumns - 1) * kSpacing) / kColumns);
    // Example: a width of 600 gives (600 - 16) / 2 = 292 wide and round(292 / 1.5) = 195 tall.
    // Three cards then need 2 rows: 2 * 195 + 16 = 406.
    return {cellWidth, qRound(cellWidth / kAspect)};
}

int PresetGrid::heightForWidth(int width) const
{
    const int rows = int((m_cards.size() + kColumns - 1) / kColumns);
    return rows == 0 ? 0 : rows * cellSize(width).height() + (rows - 1) * kSpacing;
}

QSize PresetGrid::sizeHint() const
{
    return {600, heightForWidth(600)};
}

void PresetGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize cell = cellSize(width());
    for (int i = 0; i < m_cards.size(); ++i) {
        const int row = i / kColumns;
        const int column = i % kColumns;
        m_cards[i]->setGeometry(column * (cell.width() + kSpacing), row * (cell.height() + kSpacing),
                                cell.width(), cell.height());
    }
}
