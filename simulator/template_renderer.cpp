/*
 * Renders a small template language against a JSON object: {{#name}}...{{/name}} sections and
 * {{name}} values. render runs renderSections, which expands sections recursively, then
 * renderNames over the whole result. A Budget shared by both passes is charged with the sizes of
 * text scanned, copied and produced. Once it is spent, both passes stop adding text, and render
 * cuts the output to kMaxWork characters, so nesting and repetition cannot grow the work without
 * bound.
 */
#include "template_renderer.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

namespace {

// Numbers print with up to 15 significant digits, so 3 prints as "3" and 0.1 as "0.1"; null,
// arrays and objects print as nothing.
QString valueText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// A missing value, null, false and an empty string or array hide a section; any number, even 0,
// and any object, even an empty one, show it.
bool truthy(const QJsonValue& value)
{
    if (value.isUndefined() || value.isNull())
        return false;
    if (value.isBool())
        return value.toBool();
    if (value.isString())
        return !value.toString().isEmpty();
    if (value.isArray())
        return !value.toArray().isEmpty();
    return true;
}

} // namespace

QString TemplateRenderer::render(const QString& text, const QJsonObject& data)
{
    Budget budget;
    // Sections expand first, so names inside array items resolve in the item's scope. The outer
    // renderNames then fills the names left from data.
    QString out = renderNames(renderSections(text, data, 0, budget), data, budget);
    out.truncate(kMaxWork);
    return out;
}

QString TemplateRenderer::renderSections(const QString& text, const QJsonObject& data, int depth,
                                         Budget& budget)
{
    static const QRegularExpression open(QStringLiteral("\\{\\{#(\\w+)\\}\\}"));
    // Beyond depth 8 the text is returned unexpanded, with its tags still in it.
    if (depth > 8)
        return text;
    budget.spend(text.size());
    // Names seen without a closing tag after them: a later opening of the same name has none either, so
    // many unclosed openings cost one search.
    QSet<QString> unclosed;
    QString out;
    qsizetype pos = 0;
    // Each pass finds the next opening tag at or after pos; pos only moves forward.
    while (!budget.spent()) {
        const QRegularExpressionMatch match = open.match(text, pos);
        if (!match.hasMatch())
            break;
        const QString name = match.captured(1);
        const QString closeTag = QStringLiteral("{{/") + name + QStringLiteral("}}");
        qsizetype close = -1;
        // A text with many {{#a}} and no {{/a}} therefore searches for {{/a}} once, not once per
        // opening.
        if (!unclosed.contains(name)) {
            budget.spend(text.size() - match.capturedEnd());
            close = text.indexOf(closeTag, match.capturedEnd());
            if (close < 0)
                unclosed.insert(name);
        }
        if (close < 0) {
            // An opening without a closing tag is copied through as plain text.
            out += text.mid(pos, match.capturedEnd() - pos);
            pos = match.capturedEnd();
            continue;
        }
        // Sections pair with the first matching closing tag, without counting nesting. So in
        // {{#a}}{{#a}}x{{/a}}{{/a}}, the outer opening pairs with the inner closing, and the last
        // {{/a}} is left as text.
        out += text.mid(pos, match.capturedStart() - pos);
        const QString inner = text.mid(match.capturedEnd(), close - match.capturedEnd());
        const QJsonValue value = data.value(name);
        // An array repeats the inner text once per item. Each item is rendered in a scope where
        // its keys override the outer data; items that are not objects add nothing to the scope.
        if (value.isArray()) {
            for (const QJsonValue& item : value.toArray()) {
                if (budget.spent())
                    break;
                QJsonObject scope = data;
                const QJsonObject itemObject = item.toObject();
                if (!itemObject.isEmpty())
                    budget.spend(scope.size() + itemObject.size()); // the scope is copied to change it
                for (auto it = itemObject.begin(); it != itemObject.end(); ++it)
                    scope.insert(it.key(), it.value());
                out += renderNames(renderSections(inner, scope, depth + 1, budget), scope, budget);
            }
        } else if (truthy(value)) {
            // Any other truthy value renders the inner text once with the same data; its names are
            // left for the later renderNames pass.
            out += renderSections(inner, data, depth + 1, budget);
        }
        pos = close + closeTag.size();
    }
    // Once the budget is spent, the unprocessed rest is dropped rather than copied.
    if (!budget.spent())
        out += text.mid(pos);
    budget.spend(out.size());
    return out;
}

QString TemplateRenderer::renderNames(const QString& text, const QJsonObject& data, Budget& budget)
{
    static const QRegularExpression name(QStringLiteral("\\{\\{(\\w+)\\}\\}"));
    budget.spend(text.size());
    QString out;
    qsizetype pos = 0;
    auto it = name.globalMatch(text);
    // Unknown names become empty strings, and each inserted value is charged to the budget.
    while (it.hasNext() && !budget.spent()) {
        const QRegularExpressionMatch match = it.next();
        out += text.mid(pos, match.capturedStart() - pos);
        const QString value = valueText(data.value(match.captured(1)));
        budget.spend(value.size());
        out += value;
        pos = match.capturedEnd();
    }
    if (!budget.spent())
        out += text.mid(pos);
    return out;
}
