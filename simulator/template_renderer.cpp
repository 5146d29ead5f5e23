#include "template_renderer.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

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
    return renderNames(renderSections(text, data, 0), data);
}

QString TemplateRenderer::renderSections(const QString& text, const QJsonObject& data, int depth)
{
    static const QRegularExpression open(QStringLiteral("\\{\\{#(\\w+)\\}\\}"));
    if (depth > 8)
        return text;
    QString out;
    qsizetype pos = 0;
    while (true) {
        const QRegularExpressionMatch match = open.match(text, pos);
        if (!match.hasMatch())
            break;
        const QString name = match.captured(1);
        const QString closeTag = QStringLiteral("{{/") + name + QStringLiteral("}}");
        const qsizetype close = text.indexOf(closeTag, match.capturedEnd());
        if (close < 0) {
            out += text.mid(pos, match.capturedEnd() - pos);
            pos = match.capturedEnd();
            continue;
        }
        out += text.mid(pos, match.capturedStart() - pos);
        const QString inner = text.mid(match.capturedEnd(), close - match.capturedEnd());
        const QJsonValue value = data.value(name);
        if (value.isArray()) {
            for (const QJsonValue& item : value.toArray()) {
                QJsonObject scope = data;
                const QJsonObject itemObject = item.toObject();
                for (auto it = itemObject.begin(); it != itemObject.end(); ++it)
                    scope.insert(it.key(), it.value());
                out += renderNames(renderSections(inner, scope, depth + 1), scope);
            }
        } else if (truthy(value)) {
            out += renderSections(inner, data, depth + 1);
        }
        pos = close + closeTag.size();
    }
    out += text.mid(pos);
    return out;
}

QString TemplateRenderer::renderNames(const QString& text, const QJsonObject& data)
{
    static const QRegularExpression name(QStringLiteral("\\{\\{(\\w+)\\}\\}"));
    QString out;
    qsizetype pos = 0;
    auto it = name.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += text.mid(pos, match.capturedStart() - pos);
        out += valueText(data.value(match.captured(1)));
        pos = match.capturedEnd();
    }
    out += text.mid(pos);
    return out;
}
