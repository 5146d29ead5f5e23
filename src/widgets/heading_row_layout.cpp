/*
 * Lays out a two-part heading row. Item 0 is the lead and item 1 the trail; empty parts count as
 * absent, and any further items are never placed. arrange does the work both for heightForWidth,
 * as a dry run, and for setGeometry. It picks one of three cases: a single visible part fills the
 * width, both parts share one line when fitsOneLine holds, or the trail is stacked under the lead.
 * The minimum width is the wider part's minimum, and the minimum height follows from that width.
 */
#include "widgets/heading_row_layout.h"

#include <QWidget>

namespace {
int heightAt(const QLayoutItem* item, int width)
{
    // Items without height-for-width report their hint height at any width.
    return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

// How wide the item may grow: a container's own layout knows better than the container's size policy.
int maximumWidth(const QLayoutItem* item)
{
    if (const QWidget* widget = item->widget(); widget && widget->layout())
        return qMin(widget->maximumWidth(), widget->layout()->maximumSize().width());
    return item->maximumSize().width();
}
} // namespace

HeadingRowLayout::HeadingRowLayout(QWidget* parent, int spacing) : QLayout(parent), m_gap(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

HeadingRowLayout::~HeadingRowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void HeadingRowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* HeadingRowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

QLayoutItem* HeadingRowLayout::part(int index) const
{
    QLayoutItem* item = m_items.value(index);
    // A hidden or empty part counts as missing, so a row whose trail is hidden lays out the lead
    // alone over the full width.
    return item && !item->isEmpty() ? item : nullptr;
}

bool HeadingRowLayout::fitsOneLine(int width) const
{
    const QLayoutItem* lead = part(0);
    const QLayoutItem* trail = part(1);
    if (!lead || !trail)
        return true;
    // Example: lead hint 200, gap 8, trail hint 250 need 458, so they share a line at a width of
    // 458 or more.
    return lead->sizeHint().width() + m_gap + trail->sizeHint().width() <= width;
}

int HeadingRowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), true);
}

QSize HeadingRowLayout::minimumSize() const
{
    QSize size;
    for (int i = 0; i < 2; ++i)
        if (const QLayoutItem* item = part(i))
            size = size.expandedTo(item->minimumSize());
    // At the minimum width the parts usually do not fit on one line, so the minimum height
    // reserves room for the stacked form.
    size.setHeight(heightForWidth(size.width()));
    return size;
}

QSize HeadingRowLayout::sizeHint() const
{
    QSize size;
    for (int i = 0; i < 2; ++i)
        if (const QLayoutItem* item = part(i)) {
            const QSize hint = item->sizeHint();
            // The gap is added only between two parts, never before the first.
            size = QSize(size.width() + (size.width() > 0 ? m_gap : 0) + hint.width(),
                         qMax(size.height(), hint.height()));
        }
    return size;
}

void HeadingRowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, false);
}

int HeadingRowLayout::arrange(const QRect& rect, bool dryRun) const
{
    QLayoutItem* lead = part(0);
    QLayoutItem* trail = part(1);
    const int width = rect.width();
    if (!lead || !trail) {
        QLayoutItem* only = lead ? lead : trail;
        if (!only)
            return 0;
        if (!dryRun)
            only->setGeometry(
                QRect(rect.topLeft(), QSize(width, qMax(rect.height(), heightAt(only, width)))));
        return heightAt(only, width);
    }
    if (fitsOneLine(width)) {
        const int leadHint = lead->sizeHint().width();
        const int trailHint = trail->sizeHint().width();
        const int room = width - leadHint - m_gap - trailHint;
        // Example: width 600, lead hint 200, gap 8, trail hint 250 leave room 142. An expanding
        // trail with maximum 400 could grow 150 and is bounded to 142, so the trail gets 392 and
        // the lead 200. A trail that does not expand stays 250 and the lead takes 342.
        const int grow = trail->expandingDirections() & Qt::Horizontal ? maximumWidth(trail) - trailHint : 0;
        const int trailWidth = trailHint + qBound(0, grow, room);
        const int leadWidth = width - m_gap - trailWidth;
        const int height = qMax(heightAt(lead, leadWidth), heightAt(trail, trailWidth));
        if (!dryRun) {
            // Centres both parts vertically when the rectangle is taller than the line.
            const int top = rect.y() + qMax(0, rect.height() - height) / 2;
            lead->setGeometry(QRect(rect.x(), top, leadWidth, height));
            trail->setGeometry(QRect(rect.x() + width - trailWidth, top, trailWidth, height));
        }
        return height;
    }
    const int leadHeight = heightAt(lead, width);
    // When stacked, the trail keeps its preferred width, or its minimum when that is larger,
    // capped at the row width and aligned left under the lead.
    const int trailWidth = qMin(width, qMax(trail->sizeHint().width(), trail->minimumSize().width()));
    const int trailHeight = heightAt(trail, trailWidth);
    if (!dryRun) {
        lead->setGeometry(QRect(rect.x(), rect.y(), width, leadHeight));
        trail->setGeometry(QRect(rect.x(), rect.y() + leadHeight + m_gap, trailWidth, trailHeight));
    }
    return leadHeight + m_gap + trailHeight;
}
