/*
 * Parses multipart/form-data request bodies by hand. boundary() checks the media type and reads
 * its boundary parameter. parse() walks the body from one delimiter to the next and passes each
 * slice to parsePart(), which reads the part's header lines and keeps the bytes after the blank
 * line. Both parameter helpers split with splitParameters(), so semicolons inside quoted values
 * stay inside them. A malformed part, a missing closing delimiter or more than kMaxParts parts
 * makes parse() return nothing instead of a partial list.
 */
#include "multipart_parser.h"

#include <QList>

namespace {

// A body with more parts than this is refused as a whole, not cut short.
constexpr int kMaxParts = 64;

// Splits "a; b=c; d=\"e;f\"" at the semicolons that are outside quotes.
QList<QByteArray> splitParameters(const QByteArray& value)
{
    QList<QByteArray> items;
    QByteArray current;
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        // Inside quotes, a backslash and the character after it are copied as a pair, so an
        // escaped quote does not end the quoted run; outside quotes a backslash is an ordinary
        // character.
        if (c == '\\' && quoted && i + 1 < value.size()) {
            current += c;
            current += value.at(++i);
            continue;
        }
        if (c == '"')
            quoted = !quoted;
        if (c == ';' && !quoted) {
            items.append(current.trimmed());
            current.clear();
            continue;
        }
        current += c;
    }
    // The text after the last semicolon becomes the final item, so input with no semicolon gives a
    // single item, e.g. form-data; name="a;b" gives form-data and name="a;b".
    items.append(current.trimmed());
    return items;
}

QByteArray unquote(const QByteArray& value)
{
    if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"'))
        return value;
    QByteArray out;
    for (qsizetype i = 1; i + 1 < value.size(); ++i) {
        // Drops the backslash and keeps the character after it, so the quoted text "a\"b" becomes
        // a"b; a backslash right before the closing quote is kept as is.
        if (value.at(i) == '\\' && i + 2 < value.size())
            ++i;
        out += value.at(i);
    }
    return out;
}

} // namespace

QByteArray MultipartParser::headerParameter(const QByteArray& headerValue, const QByteArray& name,
                                            bool* found)
{
    *found = false;
    const QList<QByteArray> items = splitParameters(headerValue);
    // Item 0 is the main value (the media type or disposition), so parameters start at index 1.
    // Only the parameter's own name is lowercased, so `name` must be passed in lower case; the
    // first match wins.
    for (qsizetype i = 1; i < items.size(); ++i) {
        const qsizetype eq = items.at(i).indexOf('=');
        if (eq < 0)
            continue;
        if (items.at(i).left(eq).trimmed().toLower() != name)
            continue;
        *found = true;
        return unquote(items.at(i).mid(eq + 1).trimmed());
    }
    return {};
}

QByteArray MultipartParser::boundary(const QByteArray& contentType)
{
    const QByteArray type = splitParameters(contentType).value(0).toLower();
    if (type != "multipart/form-data")
        return {};
    bool found = false;
    const QByteArray value = headerParameter(contentType, "boundary", &found);
    // A boundary longer than 200 characters is treated as absent.
    if (!found || value.isEmpty() || value.size() > 200)
        return {};
    return value;
}

std::optional<MultipartParser::Part> MultipartParser::parsePart(const QByteArray& raw)
{
    const qsizetype headerEnd = raw.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return std::nullopt;
    Part part;
    bool haveDisposition = false;
    // Lines are split on LF and then trimmed, which also strips the CR of each CRLF.
    const QList<QByteArray> lines = raw.left(headerEnd).split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-disposition") {
            if (splitParameters(value).value(0).toLower() != "form-data")
                return std::nullopt;
            bool found = false;
            part.name = QString::fromUtf8(headerParameter(value, "name", &found));
            // The disposition only counts when it names the field; filename is optional and, when
            // present, marks a file part.
            haveDisposition = found;
            const QByteArray fileName = headerParameter(value, "filename", &found);
            if (found)
                part.fileName = QString::fromUtf8(fileName);
        } else if (name == "content-type") {
            part.contentType = value;
        }
    }
    if (!haveDisposition)
        return std::nullopt;
    part.data = raw.mid(headerEnd + 4);
    return part;
}

std::optional<QList<MultipartParser::Part>> MultipartParser::parse(const QByteArray& contentType,
                                                                   const QByteArray& body)
{
    const QByteArray marker = boundary(contentType);
    if (marker.isEmpty())
        return std::nullopt;
    const QByteArray delimiter = "--" + marker;
    // The first delimiter may open the body directly or follow a preamble line.
    qsizetype pos = body.startsWith(delimiter) ? 0 : body.indexOf("\r\n" + delimiter);
    if (pos < 0)
        return std::nullopt;
    // After a preamble the match begins at the CRLF, so skip two bytes to land on the delimiter
    // itself.
    if (pos > 0)
        pos += 2;
    QList<Part> parts;
    const QByteArray next = "\r\n" + delimiter;
    while (true) {
        // Each pass starts with pos on a delimiter. For --X CRLF headers CRLF CRLF data CRLF
        // --X--, the first pass reads one part that ends at the CRLF before the last --X. The next
        // pass then finds -- right after X and returns.
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            return parts; // closing delimiter
        // Skip transport padding up to the end of the delimiter line.
        const qsizetype lineEnd = body.indexOf("\r\n", pos);
        if (lineEnd < 0)
            return std::nullopt;
        const qsizetype start = lineEnd + 2;
        const qsizetype end = body.indexOf(next, start);
        if (end < 0)
            return std::nullopt;
        auto part = parsePart(body.mid(start, end - start));
        if (!part || parts.size() >= kMaxParts)
            return std::nullopt;
        parts.append(*part);
        // Moves pos past the CRLF onto the next delimiter, because that CRLF belongs to the
        // delimiter and not to the part's data.
        pos = end + 2;
    }
}
