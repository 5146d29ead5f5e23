#include "core/webhook_docs/template_data_json.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {
const QRegularExpression& placeholderPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(\{\{(\w+)\}\})"));
    return pattern;
}

const QRegularExpression& sectionStartPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(\{\{#(\w+)\}\})"));
    return pattern;
}

// A section nested in a section's inner text (shortest match, across line breaks).
const QRegularExpression& nestedSectionPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(\{\{#\w+\}\}.*?\{\{/\w+\}\})"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

// The placeholder names of text, each once, in order of first appearance.
QStringList uniqueNames(const QString& text)
{
    QStringList names;
    auto matches = placeholderPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QString name = matches.next().captured(1);
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

QString valueLine(int indent, const QString& name)
{
    return QString(indent, QLatin1Char(' ')) + QLatin1Char('"') + name + QStringLiteral("\": \"value\"");
}

struct Block
{
    qsizetype start = 0;
    qsizetype end = 0; // just after the closing tag
};

struct Section
{
    QString name;
    QString inner;
};

QString sectionMember(const Section& section)
{
    QString inner = section.inner;
    inner.remove(nestedSectionPattern());
    const QStringList names = uniqueNames(inner);
    if (names.isEmpty())
        return {};
    QStringList lines;
    for (const QString& name : names)
        lines.append(valueLine(10, name));
    return QStringLiteral("      \"") + section.name + QStringLiteral("\": [\n") +
           QStringLiteral("        {\n") + lines.join(QStringLiteral(",\n")) + QLatin1Char('\n') +
           QStringLiteral("        }\n") + QStringLiteral("      ]");
}
} // namespace

QString TemplateDataJson::buildTemplateDataJson(const QString& body)
{
    QList<Block> blocks;
    QList<Section> sections;
    auto starts = sectionStartPattern().globalMatch(body);
    while (starts.hasNext()) {
        const QRegularExpressionMatch match = starts.next();
        const qsizetype position = match.capturedStart();
        const bool nested = std::any_of(blocks.cbegin(), blocks.cend(), [position](const Block& block) {
            return block.start < position && position < block.end;
        });
        if (nested)
            continue;
        const QString name = match.captured(1);
        const QString closingTag = QStringLiteral("{{/") + name + QStringLiteral("}}");
        const qsizetype closing = body.indexOf(closingTag, match.capturedEnd());
        if (closing < 0)
            continue; // an unclosed section is not a section
        blocks.append({position, closing + closingTag.size()});
        const QString inner = body.mid(match.capturedEnd(), closing - match.capturedEnd());
        auto known = std::find_if(sections.begin(), sections.end(),
                                  [&name](const Section& section) { return section.name == name; });
        if (known != sections.end())
            known->inner = inner; // a later block replaces the text but keeps the first place
        else
            sections.append({name, inner});
    }

    QString rest = body;
    for (auto block = blocks.crbegin(); block != blocks.crend(); ++block)
        rest.remove(block->start, block->end - block->start);

    const QStringList topLevel = uniqueNames(rest);
    if (topLevel.isEmpty() && sections.isEmpty())
        return {};

    QStringList members;
    for (const QString& name : topLevel)
        members.append(valueLine(6, name));
    for (const Section& section : sections) {
        const QString member = sectionMember(section);
        if (!member.isEmpty())
            members.append(member);
    }
    return members.join(QStringLiteral(",\n"));
}
