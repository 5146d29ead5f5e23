/*
 * Splits a request snippet into coloured runs line by line: runs() cuts on "\n", appendLine picks
 * a handler from the line's left-trimmed start, and each handler appends runs. Joined, those runs
 * give back the line, except white space before "curl". color() then maps each run's Kind to a
 * palette colour. Runs may have empty text, because boundaries are appended even when nothing lies
 * between them.
 */
#include "views/templates/highlighted_code.h"

#include "widgets/palette.h"

#include <QRegularExpression>

namespace {
const QRegularExpression& quotedRun()
{
    // Shared by the option and key handlers, and compiled once on first use as a function-local
    // static. It matches a quote, any non-quote characters and the closing quote, so "" matches as
    // an empty string.
    static const QRegularExpression re(QStringLiteral("\"[^\"]*\""));
    return re;
}

QString leftTrimmed(const QString& line)
{
    qsizetype i = 0;
    while (i < line.size() && line.at(i).isSpace())
        ++i;
    return line.mid(i);
}
} // namespace

QList<HighlightedCode::Run> HighlightedCode::runs(const QString& snippet)
{
    QList<Run> out;
    // split keeps empty parts, so "a\n" gives "a" and "", and each of them gets its own trailing
    // "\n" run.
    for (const QString& line : snippet.split(QLatin1Char('\n'))) {
        appendLine(out, line);
        out.append({QStringLiteral("\n"), Kind::Plain});
    }
    return out;
}

void HighlightedCode::appendLine(QList<Run>& out, const QString& line)
{
    const QString trimmed = leftTrimmed(line);
    if (trimmed.startsWith(QLatin1String("curl"))) {
        // The white space before "curl" is dropped.
        out.append({QStringLiteral("curl"), Kind::Command});
        out.append({line.mid(line.indexOf(QLatin1String("curl")) + 4), Kind::Plain});
    } else if (trimmed.startsWith(QLatin1Char('-'))) {
        appendOptionLine(out, line);
    } else if (line.contains(QLatin1Char('"')) && line.contains(QLatin1Char(':'))) {
        appendKeyLine(out, line);
    } else {
        out.append({line, Kind::Plain});
    }
}

void HighlightedCode::appendOptionLine(QList<Run>& out, const QString& line)
{
    qsizetype end = 0;
    bool matched = false;
    for (const QRegularExpressionMatch& match : quotedRun().globalMatch(line)) {
        matched = true;
        out.append({line.mid(end, match.capturedStart() - end), Kind::Option});
        out.append({match.captured(), Kind::String});
        end = match.capturedEnd();
    }
    if (!matched) {
        out.append({line, Kind::Option});
        return;
    }
    if (end < line.size())
        out.append({line.mid(end), Kind::Option});
}

void HighlightedCode::appendKeyLine(QList<Run>& out, const QString& line)
{
    // A key is the first double-quoted run made only of word characters, so "a-b" is no key.
    static const QRegularExpression quotedWord(QStringLiteral("\"(\\w+)\""));
    static const QRegularExpression number(QStringLiteral(": (\\d+)"));
    const QRegularExpressionMatch key = quotedWord.match(line);
    if (!key.hasMatch()) {
        out.append({line, Kind::Plain});
        return;
    }
    out.append({line.left(key.capturedStart()), Kind::Plain});
    out.append({key.captured(), Kind::Key});
    QString rest = line.mid(key.capturedEnd());
    // A quoted value is tried before a number. Example: "amount": 42, gives Plain "" and Key
    // "\"amount\"". ": 42," holds no quote, so the number match yields Plain ": ", Number "42" and
    // Plain ",".
    if (const QRegularExpressionMatch value = quotedRun().match(rest); value.hasMatch()) {
        out.append({rest.left(value.capturedStart()), Kind::Plain});
        out.append({value.captured(), Kind::String});
        rest = rest.mid(value.capturedEnd());
    } else if (const QRegularExpressionMatch digits = number.match(rest); digits.hasMatch()) {
        out.append({rest.left(digits.capturedStart(1)), Kind::Plain});
        out.append({digits.captured(1), Kind::Number});
        rest = rest.mid(digits.capturedEnd(1));
    }
    out.append({rest, Kind::Plain});
}

QColor HighlightedCode::color(Kind kind)
{
    switch (kind) {
    case Kind::Command:
        return Palette::kCodeCommand;
    case Kind::Option:
    case Kind::Key:
        return Palette::kCodeOption;
    case Kind::String:
        return Palette::kCodeString;
    case Kind::Number:
        return Palette::kCodeNumber;
    // Plain falls through to the default code text colour below.
    case Kind::Plain:
        break;
    }
    return Palette::kCodeText;
}
