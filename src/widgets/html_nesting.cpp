#include "widgets/html_nesting.h"

#include <QHash>

#include <gumbo.h>

namespace {

enum Kind
{
    Special = 1 << 0,     // ends the search of an unknown end tag
    Void = 1 << 1,        // never open
    Scope = 1 << 2,       // bounds "in scope"
    ButtonScope = 1 << 3, // also bounds "in button scope"
    ListScope = 1 << 4,   // also bounds "in list item scope"
    TableScope = 1 << 5,  // bounds "in table scope"
    TablePart = 1 << 6,   // decides the table insertion modes
    ClosesP = 1 << 7,     // its start tag closes an open paragraph
    Heading = 1 << 8,     // h1 to h6
    Block = 1 << 9,       // its end tag pops to it when it is in scope
    Cell = 1 << 10,       // td, th, caption
    Implied = 1 << 11,    // its end is implied by the parser (p, li, option, ...)
    Unknown = 1 << 12,    // not an element the parser knows
};

int kindOf(const QString& name)
{
    static const QHash<QString, int> kinds = [] {
        QHash<QString, int> k;
        // Only elements the parser knows: the others (dialog for this parser) are unknown elements to it.
        const auto add = [&k](std::initializer_list<const char*> names, int kind) {
            for (const char* n : names) {
                if (gumbo_tag_enum(n) != GUMBO_TAG_UNKNOWN)
                    k[QString::fromLatin1(n)] |= kind;
            }
        };
        add({"area", "base",  "basefont", "bgsound", "br",       "col",  "embed", "frame",  "hr",    "image",
             "img",  "input", "keygen",   "link",    "menuitem", "meta", "param", "source", "track", "wbr"},
            Void);
        add({"address",    "applet",     "area",    "article", "aside",     "base",    "basefont", "bgsound",
             "blockquote", "body",       "br",      "button",  "caption",   "center",  "col",      "colgroup",
             "menuitem",   "dd",         "details", "dir",     "div",       "dl",      "dt",       "embed",
             "fieldset",   "figcaption", "figure",  "footer",  "form",      "frame",   "frameset", "h1",
             "h2",         "h3",         "h4",      "h5",      "h6",        "head",    "header",   "hgroup",
             "hr",         "html",       "iframe",  "img",     "input",     "isindex", "li",       "link",
             "listing",    "marquee",    "menu",    "meta",    "nav",       "noembed", "noframes", "noscript",
             "object",     "ol",         "p",       "param",   "plaintext", "pre",     "script",   "section",
             "select",     "style",      "summary", "table",   "tbody",     "td",      "template", "textarea",
             "tfoot",      "th",         "thead",   "title",   "tr",        "ul",      "wbr",      "xmp"},
            Special);
        add({"applet", "caption", "html", "table", "td", "th", "marquee", "object", "template"}, Scope);
        add({"button"}, ButtonScope);
        add({"ol", "ul"}, ListScope);
        add({"html", "table", "template"}, TableScope);
        add({"table", "caption", "colgroup", "tbody", "thead", "tfoot", "tr", "td", "th"}, TablePart);
        add({"td", "th", "caption"}, Cell);
        add({"address", "article", "aside",    "blockquote", "center", "details", "dialog",   "dir",
             "div",     "dl",      "fieldset", "figcaption", "figure", "footer",  "header",   "hgroup",
             "main",    "menu",    "nav",      "ol",         "p",      "section", "summary",  "ul",
             "h1",      "h2",      "h3",       "h4",         "h5",     "h6",      "pre",      "listing",
             "form",    "hr",      "xmp",      "li",         "dd",     "dt",      "plaintext"},
            ClosesP);
        add({"h1", "h2", "h3", "h4", "h5", "h6"}, Heading);
        add({"address", "article", "aside",  "blockquote", "button",     "center", "details", "dialog",
             "dir",     "div",     "dl",     "fieldset",   "figcaption", "figure", "footer",  "header",
             "hgroup",  "listing", "main",   "menu",       "nav",        "ol",     "pre",     "section",
             "summary", "ul",      "applet", "marquee",    "object"},
            Block);
        add({"dd", "dt", "li", "optgroup", "option", "p", "rb", "rp", "rt", "rtc"}, Implied);
        return k;
    }();
    const auto known = kinds.constFind(name);
    if (known != kinds.constEnd())
        return *known;
    // As the parser reads the name: a NUL is a replacement character, the rest UTF-8.
    const QByteArray utf8 = QString(name).replace(QChar(0), QChar(0xFFFD)).toUtf8();
    return gumbo_tagn_enum(utf8.constData(), unsigned(utf8.size())) == GUMBO_TAG_UNKNOWN ? Unknown : 0;
}

} // namespace

void HtmlNesting::push(const QString& name, int kind)
{
    const int depth = nextDepth();
    m_open.append(Open{name, kind, depth});
    m_maxDepth = qMax(m_maxDepth, depth);
}

qsizetype HtmlNesting::find(const QString& name, int barriers) const
{
    for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
        if (m_open[i].name == name)
            return i;
        if (m_open[i].kind & barriers)
            return -1;
    }
    return -1;
}

qsizetype HtmlNesting::nearestTablePart() const
{
    for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
        if (m_open[i].kind & TablePart)
            return i;
    }
    return -1;
}

void HtmlNesting::generateImpliedEnds(const QString& except)
{
    while (!m_open.isEmpty() && (m_open.last().kind & Implied) && m_open.last().name != except)
        m_open.removeLast();
}

void HtmlNesting::closeParagraph()
{
    const qsizetype p = find(QStringLiteral("p"), Scope | ButtonScope);
    if (p >= 0)
        m_open.resize(p);
}

void HtmlNesting::startTag(const QString& name)
{
    const int kind = kindOf(name);
    if (name == u"html" || name == u"body" || name == u"head" || tableStartTag(name, kind))
        return;
    if (name == u"form") {
        // A form inside a form is dropped (before it would close a paragraph); in a table, outside its
        // cells, the form is closed at once.
        if (m_formOpen)
            return;
        m_formOpen = true;
        const qsizetype part = nearestTablePart();
        if (part >= 0 && !(m_open[part].kind & Cell)) {
            touch();
            return;
        }
    }
    if (name == u"rb" || name == u"rtc" || name == u"rp" || name == u"rt") {
        if (find(QStringLiteral("ruby"), Scope) >= 0)
            generateImpliedEnds(name == u"rp" || name == u"rt" ? QStringLiteral("rtc") : QString());
    }
    if (name == u"li" || name == u"dd" || name == u"dt") {
        // An open item of the same list closes, unless a block other than address, div or p is in between.
        for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
            const QString& open = m_open[i].name;
            if (open == name || (name != u"li" && (open == u"dd" || open == u"dt"))) {
                m_open.resize(i);
                break;
            }
            if ((m_open[i].kind & Special) && open != u"address" && open != u"div" && open != u"p")
                break;
        }
    }
    if (kind & ClosesP)
        closeParagraph();
    if ((kind & Heading) && !m_open.isEmpty() && (m_open.last().kind & Heading)) {
        m_open.removeLast();
    } else if ((name == u"option" || name == u"optgroup") && !m_open.isEmpty() &&
               m_open.last().name == u"option") {
        m_open.removeLast();
    } else if (name == u"button") {
        const qsizetype open = find(name, Scope);
        if (open >= 0)
            m_open.resize(open);
    }
    if (kind & Void)
        touch();
    else
        push(name, kind);
}

bool HtmlNesting::tableStartTag(const QString& name, int kind)
{
    // A few rounds at most: each one closes a cell, a row, a section or a table, or opens an implied one.
    for (int round = 0; round < 8; ++round) {
        const qsizetype t = nearestTablePart();
        const QString part = t < 0 ? QString() : m_open[t].name;
        if (part == u"colgroup" && name != u"col") {
            m_open.resize(t);
            continue;
        }
        if (!(kind & TablePart) && name != u"col")
            return false;
        if (part == u"colgroup") {
            touch(); // a col
            return true;
        }
        if (part.isEmpty() || (name == u"table" && (m_open[t].kind & Cell))) {
            // Outside a table only a table opens (a nested one inside a cell); other parts are dropped.
            if (name == u"table")
                push(name, kind);
            return true;
        }
        if (m_open[t].kind & Cell) {
            m_open.resize(t); // the cell or caption closes
            continue;
        }
        // What was opened above the row, section or table (through the rules of the body) closes.
        m_open.resize(t + 1);
        if (part == u"tr") {
            if (name == u"td" || name == u"th") {
                push(name, kind);
                return true;
            }
            m_open.resize(t);
            continue;
        }
        if (part == u"tbody" || part == u"thead" || part == u"tfoot") {
            if (name == u"tr") {
                push(name, kind);
                return true;
            }
            if (name == u"td" || name == u"th") {
                push(QStringLiteral("tr"), kindOf(QStringLiteral("tr")));
                continue;
            }
            m_open.resize(t);
            continue;
        }
        // In a table.
        if (name == u"table") {
            m_open.resize(t);
            continue;
        }
        if (name == u"col") {
            push(QStringLiteral("colgroup"), kindOf(QStringLiteral("colgroup")));
            touch();
            return true;
        }
        if (name == u"td" || name == u"th" || name == u"tr") {
            push(QStringLiteral("tbody"), kindOf(QStringLiteral("tbody")));
            continue;
        }
        push(name, kind); // caption, colgroup, tbody, thead, tfoot
        return true;
    }
    return true;
}

void HtmlNesting::endTag(const QString& name)
{
    const int kind = kindOf(name);
    if (name == u"html" || name == u"body")
        return;
    if (name == u"br") {
        touch();
        return;
    }
    if (kind & TablePart) {
        tableEndTag(name);
        return;
    }
    if (name == u"form") {
        // The form element leaves the stack after the elements whose ends are implied; what else is above
        // it stays.
        m_formOpen = false;
        const qsizetype open = find(name, Scope);
        if (open >= 0) {
            generateImpliedEnds(QString());
            m_open.removeAt(open);
        }
        return;
    }
    if (kind & Heading) {
        for (qsizetype i = m_open.size() - 1; i >= 0 && !(m_open[i].kind & Scope); --i) {
            if (m_open[i].kind & Heading) {
                m_open.resize(i);
                return;
            }
        }
        return;
    }
    qsizetype open = -1;
    if (name == u"p")
        open = find(name, Scope | ButtonScope);
    else if (name == u"li")
        open = find(name, Scope | ListScope);
    else if (name == u"applet" || name == u"marquee" || name == u"object") // as far as the table
        open = find(name, TableScope);
    else if (name == u"dd" || name == u"dt" || (kind & Block))
        open = find(name, Scope);
    else {
        // Any other end tag closes the nearest element of its name (of an unknown name: the nearest
        // unknown element) unless a special element is in between.
        for (qsizetype i = m_open.size() - 1; i >= 0 && open < 0; --i) {
            if ((kind & Unknown) ? (m_open[i].kind & Unknown) : m_open[i].name == name)
                open = i;
            else if (m_open[i].kind & Special)
                break;
        }
    }
    if (open >= 0)
        m_open.resize(open);
    else if (name == u"p")
        touch(); // the parser opens an empty paragraph and closes it
}

void HtmlNesting::tableEndTag(const QString& name)
{
    const qsizetype t = nearestTablePart();
    if (t < 0)
        return;
    const QString part = m_open[t].name;
    if (name == u"td" || name == u"th" || name == u"caption" || name == u"colgroup") {
        if (part == name)
            m_open.resize(t);
        return;
    }
    // tr, tbody, thead, tfoot, table: the stack pops to the nearest element of that name in the table (an
    // open cell or caption closes first).
    const qsizetype target = find(name, TableScope);
    if (target >= 0)
        m_open.resize(target);
}
