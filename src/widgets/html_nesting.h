#pragma once

#include <QList>
#include <QString>

// How deep the tree the HTML parser (gumbo, as litehtml uses it) builds for a document can be, followed tag
// by tag (after HtmlTagScanner) over a model of the parser's stack of open elements, each with its depth in
// the tree. The parser's rules for implied ends (paragraphs, list items, headings, options, ruby parts,
// table cells, rows and sections), for forms, tables and end tags of unknown elements (the parser takes the
// nearest unknown element, whatever its name) are followed; where the parser might close something these
// rules do not, the element stays open here, so the estimate does not fall below the parser's depth.
// For documents without foreign content (svg, math), select, template, frameset, script or formatting
// elements (b, font, a, ...: the parser reopens and moves those), which HtmlPreprocessor renames first.
class HtmlNesting
{
public:
    void startTag(const QString& name);
    void endTag(const QString& name);
    // The deepest element of the tree so far (html is 1, body 2).
    int maxDepth() const { return m_maxDepth; }

private:
    struct Open
    {
        QString name;
        int kind;
        int depth;
    };

    // The depth of an element opened now (under the current one).
    int nextDepth() const { return m_open.isEmpty() ? 3 : m_open.last().depth + 1; }
    void push(const QString& name, int kind);
    void touch() { m_maxDepth = qMax(m_maxDepth, nextDepth()); } // an element opened and closed at once
    // The nearest open element named `name` reachable from the top without passing an element of one of
    // the `barriers` kinds; -1 when there is none.
    qsizetype find(const QString& name, int barriers) const;
    qsizetype nearestTablePart() const;
    void closeParagraph();
    // Pops the elements whose end tags the parser implies (p, li, option, ...) from the top.
    void generateImpliedEnds(const QString& except);
    // Start tags of table parts, and any start tag in a column group: true when handled here.
    bool tableStartTag(const QString& name, int kind);
    void tableEndTag(const QString& name);

    QList<Open> m_open;
    int m_maxDepth = 2;
    bool m_formOpen = false; // the parser's form element pointer is set
};
