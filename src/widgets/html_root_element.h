#pragma once

#include <QtGlobal>

#include <litehtml/litehtml.h>

// The html element of every parsed document: before litehtml initialises the tree (where it builds a grid
// for each table, as large as its rows and column spans say, whatever the display made a table), it
// measures the tree and refuses it when it is too deep, too large, when its tables would take too much
// memory or time (litehtml's rowspan check is quadratic in the rows), or when laying it out would: litehtml
// lays the content of a table out several times to find its column widths, so each table around an element
// multiplies the work for it (about 2.5 times, measured). A refused document is never laid out.
class HtmlRootElement final : public litehtml::html_tag
{
public:
    static constexpr int kMaxDepth = 1024;
    static constexpr qint64 kMaxElements = 100'000;
    static constexpr qint64 kMaxGridCells = 200'000;
    static constexpr qint64 kMaxGridWork = 5'000'000;
    static constexpr double kTableLayoutFactor = 2.5;
    // Element layouts, counted with the factor of the tables around them: about a third of a second here.
    static constexpr double kMaxLayoutWork = 400'000;

    explicit HtmlRootElement(const std::shared_ptr<litehtml::document>& doc);

    void init() override;
    bool refused() const { return m_refused; }

private:
    bool withinLimits();
    // Adds what the grid of `table` costs, as litehtml builds it (rows and cells by display, spans from the
    // attributes); false when the budget is spent.
    bool addGrid(const litehtml::element::ptr& table);

    bool m_refused = false;
    qint64 m_gridCells = 0;
    qint64 m_gridWork = 0;
};
