/*
 * Bounds the cost of a litehtml document before its root element initialises. init walks the whole
 * element tree once, counting elements, depth and estimated layout passes, and has addGrid
 * estimate each table's grid. If any limit is passed, the root is marked refused and
 * html_tag::init is skipped. m_gridWork and m_gridCells add up over all tables of the document.
 */
#include "widgets/html_root_element.h"

#include <litehtml/iterators.h>

#include <cstdlib>
#include <vector>

HtmlRootElement::HtmlRootElement(const std::shared_ptr<litehtml::document>& doc) : html_tag(doc) {}

void HtmlRootElement::init()
{
    m_refused = !withinLimits();
    if (!m_refused)
        html_tag::init();
}

bool HtmlRootElement::withinLimits()
{
    struct Visit
    {
        litehtml::element::ptr element;
        int depth;
        double layouts; // how many times litehtml lays the element out
    };
    // An explicit stack rather than recursion, so a deep tree cannot exhaust the call stack.
    // Children are pushed in reverse, so they are visited in document order.
    std::vector<Visit> pending{{shared_from_this(), 1, 1.0}};
    qint64 elements = 0;
    double layoutWork = 0;
    while (!pending.empty()) {
        const Visit visit = std::move(pending.back());
        pending.pop_back();
        layoutWork += visit.layouts;
        if (visit.depth > kMaxDepth || ++elements > kMaxElements || layoutWork > kMaxLayoutWork)
            return false;
        const litehtml::style_display display = visit.element->get_display();
        const bool table = display == litehtml::display_table || display == litehtml::display_inline_table;
        if (table && !addGrid(visit.element))
            return false;
        // Everything under a table is laid out kTableLayoutFactor times as often, compounding with
        // nesting: a cell of a table inside a table weighs the factor squared.
        const double layouts = table ? visit.layouts * kTableLayoutFactor : visit.layouts;
        const int children = int(visit.element->get_children_count());
        for (int i = children - 1; i >= 0; --i)
            pending.push_back({visit.element->get_child(i), visit.depth + 1, layouts});
    }
    return true;
}

bool HtmlRootElement::addGrid(const litehtml::element::ptr& table)
{
    litehtml::go_inside_table inside;
    litehtml::table_rows_selector rows;
    litehtml::table_cells_selector cells;
    // Per column, the last row a rowspan starting in an earlier row covers (litehtml keeps the span on the
    // cell's first column only).
    std::vector<qint64> coveredUntil;
    qint64 rowCount = 0;
    qint64 columns = 0;
    litehtml::elements_iterator rowIterator(table, &inside, &rows);
    for (litehtml::element::ptr row = rowIterator.next(false); row; row = rowIterator.next(false)) {
        qint64 size = 0;
        litehtml::elements_iterator cellIterator(row, &inside, &cells);
        for (litehtml::element::ptr cell = cellIterator.next(); cell; cell = cellIterator.next(false)) {
            const qint64 colspan = std::atoi(cell->get_attr("colspan", "1"));
            const qint64 rowspan = std::atoi(cell->get_attr("rowspan", "1"));
            // litehtml looks back over every earlier row before each cell it places.
            while (size < qint64(coveredUntil.size()) && coveredUntil[size_t(size)] >= rowCount) {
                ++size;
                m_gridWork += rowCount;
            }
            m_gridWork += rowCount;
            if (size >= qint64(coveredUntil.size()))
                coveredUntil.resize(size_t(size) + 1, -1);
            if (rowspan > 1)
                coveredUntil[size_t(size)] = qMax(coveredUntil[size_t(size)], rowCount + rowspan - 1);
            // A colspan that is zero, negative or unreadable counts as one column.
            size += qMax<qint64>(1, colspan);
            // Checked per cell as well as per row, so a single very wide row stops early.
            if (m_gridWork > kMaxGridWork ||
                m_gridCells + (rowCount + 1) * qMax(columns, size) > kMaxGridCells)
                return false;
        }
        columns = qMax(columns, size);
        ++rowCount;
        if (m_gridCells + rowCount * columns > kMaxGridCells)
            return false;
    }
    m_gridCells += rowCount * columns;
    return true;
}
