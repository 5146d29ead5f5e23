#pragma once

#include "models/template.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>

class TemplateCard;

// The templates as a scrolling grid of cards: 3 columns when the available width is more than 1200, 2 when
// more than 700, else 1; 20 between cards, 24 around them; each card as wide as its column and 1/0.75 times
// as tall. Only the cards of the rows in view (and one row either side) exist as widgets; scrolling reuses
// them for other templates, so hundreds of templates cost no more than a screenful. A card's mode (preview or
// API) is kept per template while the template stays in the grid.
//
// Keyboard: the grid itself is its one stop in the window's Tab chain; reaching it with Tab enters the
// first card in view (Shift+Tab: the last). Tab then moves through a card's controls and on to the next card
// (scrolling it into view, creating it when needed); Tab after the last card leaves the grid. The card that
// holds the focus is never reused.
class TemplateGrid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    static constexpr int kMargin = 24;
    static constexpr int kSpacing = 20;
    static constexpr qreal kAspectRatio = 0.75; // width : height

    static int columnsFor(int availableWidth);

    explicit TemplateGrid(QWidget* parent);

    void setTemplates(QList<Template> templates);
    const QList<Template>& templates() const { return m_templates; }
    int columns() const;
    QSize cardSize() const;
    // The card widgets that exist now, in template order.
    QList<TemplateCard*> cards() const;
    // The card of the template at index, created and scrolled into view.
    TemplateCard* showCard(int index);
    // Where the card of index sits, in viewport coordinates.
    QRect cardRect(int index) const;

signals:
    void editRequested(const Template& t);
    void deleteRequested(const Template& t);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void relayout();
    void updateCards();
    TemplateCard* takeCard();
    void releaseCard(int index);
    int indexOfCard(const QWidget* widget) const;
    void enter(bool forward);
    bool leaveGrid(bool next);
    QPair<int, int> rowsInView() const;

    QList<Template> m_templates;
    QHash<qint64, bool> m_apiModes;
    QHash<int, TemplateCard*> m_cards; // index -> card shown
    QList<TemplateCard*> m_pool;       // hidden cards ready for reuse
};
