/*
 * Produces the text shown for an error: errorText picks the message, rethrowing a stored exception
 * to reach its type, and boundedErrorText strips control and direction characters and caps the
 * length.
 */
#include "core/error_text.h"

#include "core/http_exception.h"

namespace {
bool isBidiControl(char16_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F ||
           c == 0x061C;
}
} // namespace

QString errorText(const std::exception& error)
{
    if (auto* http = dynamic_cast<const HttpException*>(&error))
        return boundedErrorText(http->message());
    return boundedErrorText(QString::fromUtf8(error.what()));
}

QString errorText(std::exception_ptr error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return errorText(e);
    } catch (...) {
        // Anything not derived from std::exception has no text of its own to show.
        return QStringLiteral("Unknown error");
    }
}

QString boundedErrorText(QStringView text, qsizetype cap)
{
    QString out;
    out.reserve(std::min(text.size(), cap + 1));
    qsizetype i = 0;
    for (; i < text.size() && out.size() < cap; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\n'))
            out.append(c);
        else if (c == QLatin1Char('\t'))
            out.append(QLatin1Char(' '));
        else if (c.category() == QChar::Other_Control || isBidiControl(c.unicode()) ||
                 c.unicode() == 0x2028 || c.unicode() == 0x2029)
            continue;
        else
            out.append(c);
    }
    // Text is left unread only when the cap was hit; "abcdef" with cap 3 gives "abc…". A trailing
    // high surrogate is dropped so that no half pair stands before the ellipsis.
    if (i < text.size()) {
        if (!out.isEmpty() && out.back().isHighSurrogate())
            out.chop(1);
        out.append(QChar(0x2026));
    }
    return out;
}
