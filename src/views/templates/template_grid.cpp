/*
 * Lays out template cards in a scroll area that creates cards only for rows near the viewport.
 * Each card is taken from a pool of hidden cards, refilled with setTemplate and placed by hand
 * from columnsFor, cardSize and cardRect rather than by a layout. m_cards maps a template index to
 * its card, m_pool keeps released cards, and m_apiModes remembers each template id's Preview/API
 * choice across reuse. setTemplates, resizes and scrolling all end in updateCards. The grid also
 * handles Tab: it enters a card, walks that card's focusableControls and its neighbours, and
 * finally hands focus back to the window's chain.
 */
#include "views/templates/template_grid.h"

#include "views/templates/template_card.h"
#include "widgets/palette.h"

#include <QApplication>
#include <QFocusEvent>
#include <QScrollBar>
#include <QSet>
#include <QtMath>

#include <algorithm>

namespace {
// Pixels per scroll-bar single step.
constexpr int kWheelStep = 48;
} // namespace

// Widths above 1200 give 3 columns, 701 to 1200 give 2, and anything narrower gives 1. For
// example, 1000 gives 2. columns() passes the whole widget's width, while cardSize divides the
// viewport's width.
int TemplateGrid::columnsFor(int availableWidth)
{
    if (availableWidth > 1200)
        return 3;
    if (availableWidth > 700)
        return 2;
    return 1;
}

TemplateGrid::TemplateGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("templateGrid"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setObjectName(QStringLiteral("templateGridViewport"));
    setAccessibleName(QStringLiteral("Templates"));
    // Tab can land on the grid itself, which focusInEvent turns into focus on a card's control.
    setFocusPolicy(Qt::TabFocus);
    verticalScrollBar()->setSingleStep(kWheelStep);
    // One sheet for every card, set once here rather than per card.
    setStyleSheet(Palette::sheet(QStringLiteral(
        "#templateGridViewport { background: @pageBackground; }"
        "TemplateCard QPushButton { border: none; border-radius: 6px; padding: 5px 10px; font-size: 13px; "
        "color: @blue; background: transparent; }"
        "TemplateCard QPushButton:hover { background: @lightBlue; }"
        "TemplateCard QPushButton:focus { border: 2px solid @focusRing; padding: 3px 8px; }"
        "TemplateCard QPushButton#deleteButton { color: @red; }"
        "TemplateCard QPushButton#deleteButton:hover { background: @redLight; }"
        "TemplateCard QLabel#templateName { color: @text; background: transparent; }"
        "TemplateCard QLabel#subjectText { color: @mutedText; }")));
}

int TemplateGrid::columns() const
{
    return columnsFor(width());
}

QSize TemplateGrid::cardSize() const
{
    const int c = columns();
    // Width is (viewport − 2·kMargin − (c−1)·kSpacing) / c with integer division, floored at 1 so
    // a tiny viewport never gives a zero or negative size. The height follows from kAspectRatio.
    const int w = qMax(1, (viewport()->width() - 2 * kMargin - (c - 1) * kSpacing) / c);
    return {w, qRound(w / kAspectRatio)};
}

QRect TemplateGrid::cardRect(int index) const
{
    const int c = columns();
    const QSize size = cardSize();
    // For example, index 5 with 2 columns is row 2, column 1. Subtracting the scroll value gives
    // viewport coordinates, so cards above the view have a negative top.
    const int row = index / c;
    const int column = index % c;
    return {kMargin + column * (size.width() + kSpacing),
            kMargin + row * (size.height() + kSpacing) - verticalScrollBar()->value(), size.width(),
            size.height()};
}

void TemplateGrid::setTemplates(QList<Template> templates)
{
    m_templates = std::move(templates);
    // Modes are dropped for ids no longer in the list; the kept ones survive reloads and
    // reordering.
    QSet<qint64> ids;
    for (const Template& t : std::as_const(m_templates))
        ids.insert(t.id);
    for (auto it = m_apiModes.begin(); it != m_apiModes.end();)
        it = ids.contains(it.key()) ? std::next(it) : m_apiModes.erase(it);
    // Cards keep their places; a card past the end goes back to the pool.
    const QList<int> shown = m_cards.keys();
    for (int index : shown) {
        if (index < m_templates.size()) {
            const Template& t = m_templates[index];
            // A card keeps its index but shows whatever template now sits there, in that
            // template's remembered mode, or preview by default.
            m_cards[index]->setTemplate(t, m_apiModes.value(t.id, false));
        } else {
            releaseCard(index);
        }
    }
    relayout();
}

void TemplateGrid::relayout()
{
    const int c = columns();
    const QSize size = cardSize();
    // Ceiling division: for example, 7 templates in 3 columns give 3 rows.
    const int rows = int((m_templates.size() + c - 1) / c);
    const int content = rows == 0 ? 0 : 2 * kMargin + rows * size.height() + (rows - 1) * kSpacing;
    verticalScrollBar()->setPageStep(viewport()->height());
    // The maximum is the part of the content that does not fit, never below 0. An empty list gives
    // a range of 0 to 0.
    verticalScrollBar()->setRange(0, qMax(0, content - viewport()->height()));
    updateCards();
}

QPair<int, int> TemplateGrid::rowsInView() const
{
    const int pitch = cardSize().height() + kSpacing;
    const int top = verticalScrollBar()->value();
    // One row either side, so that Tab and small scrolls find their card already made.
    const int first = qMax(0, (top - kMargin) / pitch - 1);
    // last may pass the final row; updateCards clamps its end to the number of templates.
    const int last = (top + viewport()->height() - kMargin) / pitch + 1;
    return {first, last};
}

void TemplateGrid::updateCards()
{
    const int c = columns();
    const auto [firstRow, lastRow] = rowsInView();
    // Before the first layout the grid has no real size: make no cards for it.
    const bool laidOut = viewport()->width() > 2 * kMargin && viewport()->height() > 0;
    const int first = firstRow * c;
    // Before layout, end equals first, so no card is made and every card but the focused one is
    // released.
    const int end = laidOut ? qMin(int(m_templates.size()), (lastRow + 1) * c) : first;
    // The card holding focus is kept even when it scrolls out of range, so focus never sits on a
    // hidden, pooled widget.
    const int focused = indexOfCard(QApplication::focusWidget());
    const QList<int> shown = m_cards.keys();
    for (int index : shown) {
        if ((index < first || index >= end) && index != focused)
            releaseCard(index);
    }
    for (int index = first; index < end; ++index) {
        if (m_cards.contains(index))
            continue;
        TemplateCard* card = takeCard();
        const Template& t = m_templates[index];
        // The template is set before the card is recorded and shown, so a pooled card never
        // appears with its old content.
        card->setTemplate(t, m_apiModes.value(t.id, false));
        m_cards.insert(index, card);
    }
    // Every kept card is repositioned, including a focused card outside the range, because its
    // rect moves with the scroll value.
    for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it) {
        it.value()->setGeometry(cardRect(it.key()));
        it.value()->show();
    }
}

TemplateCard* TemplateGrid::takeCard()
{
    // A pooled card is reused as is: its signal connections were made when it was first created.
    if (!m_pool.isEmpty())
        return m_pool.takeLast();
    // New cards are children of the viewport, which clips them to the scrolling area.
    auto* card = new TemplateCard(viewport());
    // Mode changes are recorded per template id, so the mode follows the template, not the card.
    connect(card, &TemplateCard::modeChanged, this, [this](qint64 id, bool api) { m_apiModes[id] = api; });
    connect(card, &TemplateCard::editRequested, this, &TemplateGrid::editRequested);
    connect(card, &TemplateCard::deleteRequested, this, &TemplateGrid::deleteRequested);
    return card;
}

void TemplateGrid::releaseCard(int index)
{
    // Nothing happens for an index without a card. A released card is hidden and kept for reuse,
    // not deleted.
    TemplateCard* card = m_cards.take(index);
    if (!card)
        return;
    card->hide();
    m_pool.append(card);
}

int TemplateGrid::indexOfCard(const QWidget* widget) const
{
    // Walks up the parents, stopping at the viewport, to find the card that holds widget. The
    // result is -1 for a widget outside the cards or one inside a pooled card.
    for (; widget && widget != viewport(); widget = widget->parentWidget()) {
        if (auto* card = qobject_cast<const TemplateCard*>(widget))
            return m_cards.key(const_cast<TemplateCard*>(card), -1);
    }
    return -1;
}

QList<TemplateCard*> TemplateGrid::cards() const
{
    QList<int> indexes = m_cards.keys();
    // Sorted so the list runs in template order, whatever order keys() returns.
    std::sort(indexes.begin(), indexes.end());
    QList<TemplateCard*> out;
    for (int index : indexes)
        out.append(m_cards.value(index));
    return out;
}

TemplateCard* TemplateGrid::showCard(int index)
{
    // An index outside the list returns null without scrolling.
    if (index < 0 || index >= m_templates.size())
        return nullptr;
    const QRect rect = cardRect(index);
    QScrollBar* bar = verticalScrollBar();
    // Scrolls just enough: a card above the view ends up kSpacing below the top edge, and a card
    // below ends up kSpacing above the bottom edge. setValue keeps the value inside the range.
    if (rect.top() < 0)
        bar->setValue(bar->value() + rect.top() - kSpacing);
    else if (rect.bottom() > viewport()->height())
        bar->setValue(bar->value() + rect.bottom() - viewport()->height() + kSpacing);
    // Also covers the case where the scroll value did not change, so the card at index exists
    // before it is looked up.
    updateCards();
    return m_cards.value(index);
}

void TemplateGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Pooled cards are resized too, so they match the new card size before they are reused.
    for (TemplateCard* card : std::as_const(m_pool))
        card->resize(cardSize());
    relayout();
}

void TemplateGrid::scrollContentsBy(int, int)
{
    updateCards();
}

void TemplateGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Only Tab and Backtab enter a card; focus that comes from a click stays on the grid.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        enter(event->reason() == Qt::TabFocusReason);
}

void TemplateGrid::enter(bool forward)
{
    // The first (or last) card that shows in the viewport.
    int target = -1;
    // Scans in index order: cards entirely above the view are skipped, and the scan stops at the
    // first card below it. Going forward keeps the first visible card, going backward the last.
    // With no templates, target stays -1 and showCard returns null.
    for (int index = 0; index < m_templates.size(); ++index) {
        const QRect rect = cardRect(index);
        if (rect.top() >= viewport()->height())
            break;
        if (rect.bottom() < 0)
            continue;
        target = index;
        if (forward)
            break;
    }
    if (TemplateCard* card = showCard(target)) {
        const QList<QWidget*> controls = card->focusableControls();
        (forward ? controls.first() : controls.last())
            ->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
}

bool TemplateGrid::focusNextPrevChild(bool next)
{
    QWidget* focus = QApplication::focusWidget();
    const int index = indexOfCard(focus);
    if (index < 0)
        return QAbstractScrollArea::focusNextPrevChild(next);
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    const QList<QWidget*> controls = m_cards.value(index)->focusableControls();
    // position is -1 when focus is inside the card but not on a listed control; Tab then moves to
    // the first control and Backtab to the last.
    const qsizetype position = controls.indexOf(focus);
    // For example, in preview mode the list is Preview, API, Edit, Delete. Tab on Edit reaches
    // Delete, and Tab on Delete gives 4, which is out of range, so focus moves to the next card's
    // first control.
    const qsizetype target = position < 0 ? (next ? 0 : controls.size() - 1) : position + (next ? 1 : -1);
    if (target >= 0 && target < controls.size()) {
        controls[target]->setFocus(reason);
        return true;
    }
    const int other = index + (next ? 1 : -1);
    // Past the first or the last template, focus leaves the grid.
    if (other < 0 || other >= m_templates.size())
        return leaveGrid(next);
    // other is in range, so showCard scrolls to the neighbour, creates it if needed and returns
    // it.
    TemplateCard* card = showCard(other);
    const QList<QWidget*> otherControls = card->focusableControls();
    (next ? otherControls.first() : otherControls.last())->setFocus(reason);
    return true;
}

bool TemplateGrid::leaveGrid(bool next)
{
    // The widgets around the grid's place in the window's Tab chain, skipping the grid's own.
    QWidget* widget = this;
    // Walks the window's focus chain from the grid, skipping the grid's own descendants (the card
    // controls), until it wraps back to the grid or hits the guard. The first widget that is
    // visible, enabled, takes Tab focus and has no focus proxy gets the focus. Returns false when
    // there is none.
    for (int guard = 0; guard < 10000; ++guard) {
        widget = next ? widget->nextInFocusChain() : widget->previousInFocusChain();
        if (!widget || widget == this)
            break;
        if (isAncestorOf(widget))
            continue;
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
            !widget->focusProxy()) {
            widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}
