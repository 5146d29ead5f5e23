/*
 * Rewrites e-mail HTML text before litehtml parses it, in two passes. replaceGradients runs first
 * and replaces each gradient function of a background declaration with a marker url or a plain
 * colour, keeping the parsed linear gradients in Result. rewriteTags then scans the tags of that
 * output, prefixes hidden and formatting element names with "x-", feeds every tag to HtmlNesting
 * to bound the tree depth, and normalises colspan, rowspan and cellpadding values. Both passes
 * copy the unchanged text between edits. gradientIndex and renamedFormatting later read back the
 * markers and the renamed tags.
 */
#include "widgets/html_preprocessor.h"

#include "widgets/html_nesting.h"
#include "widgets/html_tag_scanner.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'-';
}

// For each '(' of `text`, the index of the ')' closing it, or -1 when the value ends first (at '<', '>',
// '"', ';' or '}') or the text does: one pass for the whole text.
std::vector<qsizetype> closingParentheses(const QString& text)
{
    std::vector<qsizetype> closing(size_t(text.size()), -1);
    // Positions of '(' not yet matched. A value delimiter drops them all, so a pair never spans a
    // declaration or a tag: in "a(b;c)" the '(' stays -1.
    std::vector<qsizetype> open;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'(') {
            open.push_back(i);
        } else if (c == u')') {
            if (!open.empty()) {
                closing[size_t(open.back())] = i;
                open.pop_back();
            }
        } else if (c == u'<' || c == u'>' || c == u'"' || c == u';' || c == u'}') {
            open.clear();
        }
    }
    return closing;
}

// The name of the CSS property whose value contains `at`, lower case; empty when there is none.
QString propertyAt(const QString& text, qsizetype at)
{
    // Walks back to the colon of the declaration. A delimiter met first, or more than 200
    // characters without a colon, means `at` is in no value. Commas and spaces do not stop the
    // walk, so "background: #fff, linear-gradient(" still reads "background".
    qsizetype colon = at - 1;
    while (colon >= 0 && text[colon] != u':') {
        const QChar c = text[colon];
        if (c == u';' || c == u'{' || c == u'}' || c == u'"' || c == u'\'' || c == u'<' || c == u'>' ||
            at - colon > 200)
            return {};
        --colon;
    }
    // Skips spaces before the colon, then reads back over name characters: "Background-Image :"
    // gives "background-image".
    qsizetype end = colon;
    while (end > 0 && text[end - 1].isSpace())
        --end;
    qsizetype start = end;
    while (start > 0 && isNameChar(text[start - 1]))
        --start;
    return colon < 0 ? QString() : text.mid(start, end - start).toLower();
}

QString cssColor(const QColor& color)
{
    // Opaque colours become #rrggbb. Others become rgba() with alpha to three decimals:
    // half-transparent red gives rgba(255,0,0,0.500).
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF(), 0, 'f', 3);
}

// A number read as C's atoi reads it (leading white space, a sign, digits), clamped to [low, high].
int clampedNumber(QStringView text, int low, int high)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    // Reading stops once the value passes `high`, so long digit runs cannot overflow. With high
    // 1000, "99999999999" stops at 9999 and clamps to 1000. Text with no digits gives 0, which
    // clamps up to `low`.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value <= high; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    return int(qBound(qint64(low), negative ? -value : value, qint64(high)));
}

// Elements whose content the parser reads in another mode (foreign content, select, template, frameset,
// script data, noscript in the head) or that it expands into a form (isindex): renamed, they are ordinary
// unknown elements, hidden by the default style sheet.
bool isHidden(const QString& name)
{
    return name == u"svg" || name == u"math" || name == u"select" || name == u"template" ||
           name == u"frameset" || name == u"script" || name == u"noscript" || name == u"isindex";
}

} // namespace

HtmlPreprocessor::Result HtmlPreprocessor::prepare(const QString& html)
{
    Result result;
    if (html.size() > kMaxChars) {
        result.drawable = false;
        return result;
    }
    // Gradients first: their replacement can change how the tags read (a quote inside the value).
    const QString text = rewriteTags(replaceGradients(html, result), result);
    if (result.drawable)
        result.utf8 = text.toUtf8();
    return result;
}

QString HtmlPreprocessor::replaceGradients(const QString& html, Result& result)
{
    static const QString function = QStringLiteral("gradient(");
    qsizetype at = html.indexOf(function, 0, Qt::CaseInsensitive);
    if (at < 0)
        return html;
    const std::vector<qsizetype> closing = closingParentheses(html);
    QString out;
    out.reserve(html.size() + 64);
    qsizetype copied = 0;
    for (; at >= 0; at = html.indexOf(function, at + 1, Qt::CaseInsensitive)) {
        qsizetype start = at;
        // Walks back over the function name so that variants are included, such as
        // "-webkit-linear-gradient(" or "repeating-radial-gradient(". A start before `copied` lies
        // inside a gradient already replaced.
        while (start > 0 && isNameChar(html[start - 1]))
            --start;
        if (start < copied)
            continue;
        const QString name = html.mid(start, at - start + function.size() - 1).toLower();
        // `open` is this match's '('. Without a matching ')' the text is kept unchanged.
        const qsizetype open = at + function.size() - 1;
        const qsizetype close = closing[size_t(open)];
        if (close < 0)
            continue;
        const QString property = propertyAt(html, start);
        if (property != u"background" && property != u"background-image")
            continue;
        const bool legacy = name.startsWith(u'-');
        const bool linear = name.endsWith(u"linear-gradient") && !name.contains(u"repeating");
        const auto gradient =
            linear ? CssGradient::parse(QStringView(html).mid(open + 1, close - open - 1), legacy)
                   : std::nullopt;

        out.append(QStringView(html).mid(copied, start - copied));
        if (gradient) {
            // The marker number is the gradient's index in result.gradients, so the first one
            // parsed becomes url(tavri-gradient:0). The background shorthand also gets the first
            // colour after the image.
            out.append(QStringLiteral("url(%1%2)").arg(gradientScheme()).arg(result.gradients.size()));
            if (property == u"background")
                out.append(u' ').append(cssColor(gradient->firstColor()));
            result.gradients.append(*gradient);
        } else {
            // Other gradients (radial, repeating) show as their first colour, never as black.
            const QStringView arguments = QStringView(html).mid(open + 1, close - open - 1);
            std::optional<QColor> first;
            // The first comma-separated argument whose first word parses as a colour is used, so
            // leading shape or direction arguments are passed over.
            for (const QStringView part : arguments.split(u',')) {
                first = CssGradient::parseColor(part.trimmed().split(u' ').value(0));
                if (first)
                    break;
            }
            // background-image cannot take a colour, so it gets none. The shorthand gets the
            // colour, or transparent when none was found.
            if (property == u"background")
                out.append(first ? cssColor(*first) : QStringLiteral("transparent"));
            else
                out.append(QStringLiteral("none"));
        }
        copied = close + 1;
        // Searching on from the ')' skips any gradient nested in the arguments just replaced.
        at = close;
    }
    out.append(QStringView(html).mid(copied));
    return out;
}

QString HtmlPreprocessor::rewriteTags(const QString& html, Result& result)
{
    HtmlTagScanner scanner(html);
    HtmlNesting nesting;
    QString out;
    qsizetype copied = 0;
    bool edited = false;
    // Copies the text since the last edit and then `with` in place of [from, to); when from equals
    // to, this is an insertion. Because `copied` only moves forward, edits must come at increasing
    // positions.
    const auto replace = [&](qsizetype from, qsizetype to, QStringView with) {
        out.append(QStringView(html).mid(copied, from - copied)).append(with);
        copied = to;
        edited = true;
    };
    HtmlTagScanner::Tag tag;
    while (scanner.next(tag)) {
        QString name = scanner.name(tag);
        if (isHidden(name) || formattingElements().contains(name)) {
            // Inserting "x-" at the name renames start and end tags alike. `name` follows, so the
            // nesting model sees the name the parser will see.
            replace(tag.nameStart, tag.nameStart, u"x-");
            name.prepend(u"x-");
        }
        if (tag.end) {
            nesting.endTag(name);
            continue;
        }
        nesting.startTag(name);
        // Stops scanning as soon as the estimate passes the limit; the check after the loop then
        // drops the whole document.
        if (nesting.maxDepth() > kMaxNesting)
            break;
        for (const HtmlTagScanner::Attribute& attribute : tag.attributes) {
            const bool colspan = scanner.attributeIs(attribute, QLatin1StringView("colspan"));
            const bool span = colspan || scanner.attributeIs(attribute, QLatin1StringView("rowspan"));
            const bool padding =
                name == u"table" && scanner.attributeIs(attribute, QLatin1StringView("cellpadding"));
            const QStringView value = scanner.value(attribute);
            // Valueless attributes are left alone. So is a cellpadding with a character reference,
            // which is neither rewritten nor recorded.
            if (attribute.valueStart < 0 || (!span && !padding) || (padding && value.contains(u'&')))
                continue;
            // A value with character references is read after they are replaced: make it plain.
            const int number = value.contains(u'&') ? 1
                               : span ? clampedNumber(value, 1, colspan ? kMaxColspan : kMaxRowspan)
                                      : clampedNumber(value, 0, kMaxCellPadding);
            const QString text = QString::number(number);
            // Written back only when the text differs: colspan=" 03" becomes "3", rowspan="0"
            // becomes "1", and cellpadding="150" becomes "100".
            if (value != text)
                replace(attribute.valueStart, attribute.valueEnd, text);
            // Only the first kMaxCellPaddings distinct values are recorded; later ones are still
            // normalised in the text.
            if (padding && !result.cellPaddings.contains(number) &&
                result.cellPaddings.size() < kMaxCellPaddings)
                result.cellPaddings.append(number);
        }
    }
    result.nesting = nesting.maxDepth();
    if (result.nesting > kMaxNesting) {
        result.drawable = false;
        return {};
    }
    std::sort(result.cellPaddings.begin(), result.cellPaddings.end());
    if (!edited)
        return html;
    out.append(QStringView(html).mid(copied));
    return out;
}

const QStringList& HtmlPreprocessor::formattingElements()
{
    static const QStringList names{
        QStringLiteral("a"),  QStringLiteral("b"),     QStringLiteral("big"),    QStringLiteral("code"),
        QStringLiteral("em"), QStringLiteral("font"),  QStringLiteral("i"),      QStringLiteral("nobr"),
        QStringLiteral("s"),  QStringLiteral("small"), QStringLiteral("strike"), QStringLiteral("strong"),
        QStringLiteral("tt"), QStringLiteral("u")};
    return names;
}

QString HtmlPreprocessor::renamedFormatting(const char* tag)
{
    // Both "x-" and "X-" prefixes are accepted, and the rest is matched in lower case: "X-B" gives
    // "b", while "x-svg" gives an empty text.
    if (!tag || (tag[0] != 'x' && tag[0] != 'X') || tag[1] != '-')
        return {};
    const QString name = QString::fromLatin1(tag + 2).toLower();
    return formattingElements().contains(name) ? name : QString();
}

int HtmlPreprocessor::gradientIndex(const char* url)
{
    const QLatin1StringView scheme = gradientScheme();
    // Everything after the scheme must be a decimal number below a million: "tavri-gradient:3"
    // gives 3, while "tavri-gradient:3)" or a negative number gives -1.
    if (!url || std::strncmp(url, scheme.data(), size_t(scheme.size())) != 0)
        return -1;
    char* end = nullptr;
    const long index = std::strtol(url + scheme.size(), &end, 10);
    return end && *end == '\0' && index >= 0 && index < 1'000'000 ? int(index) : -1;
}
