#include "core/webhook_docs/template_data_json.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

// Every step is one pass over the body (hostile bodies, such as half a megabyte of unclosed "{{#a}}",
// must not take quadratic time): tags are found once by a regular expression and looked up in tables.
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

const QRegularExpression& sectionEndPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(\{\{/(\w+)\}\})"));
    return pattern;
}

struct Tag
{
    qsizetype start = 0;
    qsizetype end = 0; // just after the tag
    QString name;
};

QList<Tag> tags(const QRegularExpression& pattern, QStringView text)
{
    QList<Tag> found;
    auto matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        found.append({match.capturedStart(), match.capturedEnd(), match.captured(1)});
    }
    return found;
}

// The closing tags of a text by name, each name's positions in increasing order. The first closing tag of
// a name at or after a position is found by moving that name's cursor forward: the positions asked for
// only grow, so all look-ups together walk each list once.
class ClosingTags
{
public:
    explicit ClosingTags(QStringView text)
    {
        for (const Tag& tag : tags(sectionEndPattern(), text))
            m_byName[tag.name].positions.append(tag);
    }

    // The first closing tag of name that starts at or after from, or nullptr.
    const Tag* firstAfter(const QString& name, qsizetype from)
    {
        auto entry = m_byName.find(name);
        if (entry == m_byName.end())
            return nullptr;
        Closings& closings = entry.value();
        while (closings.next < closings.positions.size() && closings.positions[closings.next].start < from)
            ++closings.next;
        return closings.next < closings.positions.size() ? &closings.positions[closings.next] : nullptr;
    }

private:
    struct Closings
    {
        QList<Tag> positions;
        qsizetype next = 0;
    };
    QHash<QString, Closings> m_byName;
};

// The placeholder names of text, each once, in order of first appearance.
QStringList uniqueNames(QStringView text)
{
    QStringList names;
    QSet<QString> seen;
    for (const Tag& tag : tags(placeholderPattern(), text)) {
        if (!seen.contains(tag.name)) {
            seen.insert(tag.name);
            names.append(tag.name);
        }
    }
    return names;
}

// text without its nested sections: each {{#x}} up to the first closing tag of any name after it (what
// the pattern {{#\w+}}.*?{{/\w+}} removes, matched left to right).
QString withoutNestedSections(QStringView text)
{
    const QList<Tag> openings = tags(sectionStartPattern(), text);
    const QList<Tag> closings = tags(sectionEndPattern(), text);
    QString rest;
    qsizetype kept = 0; // text before this position is handled
    qsizetype closing = 0;
    for (const Tag& opening : openings) {
        if (opening.start < kept)
            continue; // inside a removed span
        while (closing < closings.size() && closings[closing].start < opening.end)
            ++closing;
        if (closing == closings.size())
            break; // no closing tag after it, nor after any later opening
        rest += text.mid(kept, opening.start - kept);
        kept = closings[closing].end;
    }
    rest += text.mid(kept);
    return rest;
}

QString valueLine(int indent, const QString& name)
{
    return QString(indent, QLatin1Char(' ')) + QLatin1Char('"') + name + QStringLiteral("\": \"value\"");
}

struct Section
{
    QString name;
    QStringView inner;
};

// Names matched by \w are ASCII letters, digits and underscores: they need no escaping in the JSON text.
QString sectionMember(const Section& section)
{
    const QStringList names = uniqueNames(withoutNestedSections(section.inner));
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
    ClosingTags closings(body);
    QString rest; // the body without its section blocks
    qsizetype blockEnd = 0;
    QList<Section> sections;
    QHash<QString, qsizetype> sectionIndex;
    for (const Tag& opening : tags(sectionStartPattern(), body)) {
        // Blocks are recorded in order and never overlap: only the last one can hold this tag.
        if (opening.start < blockEnd)
            continue; // sections nested in a section are not listed on their own
        const Tag* closing = closings.firstAfter(opening.name, opening.end);
        if (!closing)
            continue; // an unclosed section is not a section
        rest += QStringView(body).mid(blockEnd, opening.start - blockEnd);
        blockEnd = closing->end;
        const QStringView inner = QStringView(body).mid(opening.end, closing->start - opening.end);
        const auto known = sectionIndex.constFind(opening.name);
        if (known != sectionIndex.cend()) {
            sections[known.value()].inner =
                inner; // a later block replaces the text but keeps the first place
        } else {
            sectionIndex.insert(opening.name, sections.size());
            sections.append({opening.name, inner});
        }
    }
    rest += QStringView(body).mid(blockEnd);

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
