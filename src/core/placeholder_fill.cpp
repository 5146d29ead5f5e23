/*
 * Finds the placeholders of a message with one pattern and fills them by literal text replacement.
 * The names given to fill need not come from extract, and label only reshapes a name for display.
 */
#include "core/placeholder_fill.h"

#include <QRegularExpression>
#include <QSet>

QStringList PlaceholderFill::extract(const QString& message)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{([^}]+)\\}\\}"));
    QStringList names;
    QSet<QString> seen;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(message)) {
        const QString name = match.captured(1);
        // Only the first appearance counts: "{{a}} {{b}} {{a}}" gives ["a", "b"].
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    return names;
}

QString PlaceholderFill::fill(const QString& message, const QStringList& names, const QStringList& values)
{
    QString text = message;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString marker = QStringLiteral("{{") + names[i] + QStringLiteral("}}");
        // values.value(i) yields an empty string past the end of values, so a name without a value
        // is erased.
        text.replace(marker, values.value(i));
    }
    return text;
}

QString PlaceholderFill::label(const QString& name)
{
    QString label = name;
    label.replace(QLatin1Char('_'), QLatin1Char(' '));
    return label.toUpper();
}
