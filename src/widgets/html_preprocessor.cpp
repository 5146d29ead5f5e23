#include "widgets/html_preprocessor.h"

#include <algorithm>
#include <cstring>

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'-';
}

// The index of the parenthesis closing the one at `open`, or -1.
qsizetype closingParenthesis(const QString& text, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text[i] == u'(') {
            ++depth;
        } else if (text[i] == u')') {
            if (--depth == 0)
                return i;
        } else if (text[i] == u'<' || text[i] == u'>' || text[i] == u'"' || text[i] == u';' ||
                   text[i] == u'}') {
            return -1; // the value ended without closing
        }
    }
    return -1;
}

// The name of the CSS property whose value contains `at`, lower case; empty when there is none.
QString propertyAt(const QString& text, qsizetype at)
{
    qsizetype colon = at - 1;
    while (colon >= 0 && text[colon] != u':') {
        const QChar c = text[colon];
        if (c == u';' || c == u'{' || c == u'}' || c == u'"' || c == u'\'' || c == u'<' || c == u'>' ||
            at - colon > 200)
            return {};
        --colon;
    }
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
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF(), 0, 'f', 3);
}

void collectCellPaddings(const QString& html, QList<int>& paddings)
{
    static const QString attribute = QStringLiteral("cellpadding");
    for (qsizetype at = html.indexOf(attribute, 0, Qt::CaseInsensitive); at >= 0;
         at = html.indexOf(attribute, at + 1, Qt::CaseInsensitive)) {
        qsizetype i = at + attribute.size();
        while (i < html.size() && html[i].isSpace())
            ++i;
        if (i >= html.size() || html[i] != u'=')
            continue;
        ++i;
        while (i < html.size() && (html[i].isSpace() || html[i] == u'"' || html[i] == u'\''))
            ++i;
        qsizetype end = i;
        while (end < html.size() && end - i < 4 && html[end].isDigit())
            ++end;
        bool ok = false;
        const int value = QStringView(html).mid(i, end - i).toInt(&ok);
        if (ok && !paddings.contains(value))
            paddings.append(value);
    }
    std::sort(paddings.begin(), paddings.end());
}

} // namespace

HtmlPreprocessor::Result HtmlPreprocessor::prepare(const QString& html)
{
    Result result;
    collectCellPaddings(html, result.cellPaddings);

    static const QString function = QStringLiteral("gradient(");
    qsizetype at = html.indexOf(function, 0, Qt::CaseInsensitive);
    if (at < 0) {
        result.utf8 = html.toUtf8();
        return result;
    }
    QString out;
    out.reserve(html.size() + 64);
    qsizetype copied = 0;
    for (; at >= 0; at = html.indexOf(function, at + 1, Qt::CaseInsensitive)) {
        qsizetype start = at;
        while (start > 0 && isNameChar(html[start - 1]))
            --start;
        if (start < copied)
            continue;
        const QString name = html.mid(start, at - start + function.size() - 1).toLower();
        const qsizetype open = at + function.size() - 1;
        const qsizetype close = closingParenthesis(html, open);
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
            out.append(QStringLiteral("url(%1%2)").arg(gradientScheme()).arg(result.gradients.size()));
            if (property == u"background")
                out.append(u' ').append(cssColor(gradient->firstColor()));
            result.gradients.append(*gradient);
        } else {
            // Other gradients (radial, repeating) show as their first colour, never as black.
            const QStringView arguments = QStringView(html).mid(open + 1, close - open - 1);
            std::optional<QColor> first;
            for (const QStringView part : arguments.split(u',')) {
                first = CssGradient::parseColor(part.trimmed().split(u' ').value(0));
                if (first)
                    break;
            }
            if (property == u"background")
                out.append(first ? cssColor(*first) : QStringLiteral("transparent"));
            else
                out.append(QStringLiteral("none"));
        }
        copied = close + 1;
        at = close;
    }
    out.append(QStringView(html).mid(copied));
    result.utf8 = out.toUtf8();
    return result;
}

int HtmlPreprocessor::gradientIndex(const char* url)
{
    const QLatin1StringView scheme = gradientScheme();
    if (!url || std::strncmp(url, scheme.data(), size_t(scheme.size())) != 0)
        return -1;
    char* end = nullptr;
    const long index = std::strtol(url + scheme.size(), &end, 10);
    return end && *end == '\0' && index >= 0 && index < 1'000'000 ? int(index) : -1;
}
