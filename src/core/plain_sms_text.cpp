/*
 * Rewrites text one UTF-16 unit at a time through a single lookup, so of, hasReplacements and
 * mapPosition agree on what changes. Each unit maps to itself, to a fixed replacement, or to
 * nothing. Surrogate halves fall to the default case and pass through unchanged.
 */
#include "core/plain_sms_text.h"

namespace {

// What one UTF-16 unit becomes: itself (nullptr), or a replacement (possibly empty).
const char16_t* replacementFor(char16_t c)
{
    switch (c) {
    case u'\u2018': // ‘
    case u'\u2019': // ’
    case u'\u201A': // ‚
    case u'\u201B': // ‛
    case u'\u2032': // ′
    case u'\u00B4': // ´
        return u"'";
    case u'\u201C': // “
    case u'\u201D': // ”
    case u'\u201E': // „
    case u'\u201F': // ‟
    case u'\u00AB': // «
    case u'\u00BB': // »
    case u'\u2033': // ″
        return u"\"";
    case u'\u2010': // hyphen
    case u'\u2011': // non-breaking hyphen
    case u'\u2012': // figure dash
    case u'\u2013': // –
    case u'\u2014': // —
    case u'\u2015': // ―
    case u'\u2212': // minus sign
        return u"-";
    case u'\u2026': // …
        return u"...";
    case u'\u00A0': // no-break space
    case u'\u2000':
    case u'\u2001':
    case u'\u2002':
    case u'\u2003':
    case u'\u2004':
    case u'\u2005':
    case u'\u2006':
    case u'\u2007':
    case u'\u2008':
    case u'\u2009':
    case u'\u200A':
    case u'\u202F': // narrow no-break space
    case u'\u205F':
    case u'\u3000':
    case u'\t':
        return u" ";
    // These return an empty string rather than nullptr, so the unit is dropped instead of kept.
    case u'\u00AD': // soft hyphen
    case u'\u200B': // zero-width space
    case u'\u200C':
    case u'\u200D':
    case u'\u2060':
    case u'\uFEFF':
        return u"";
    default:
        return nullptr;
    }
}

// Counts units up to the terminating zero: "..." gives 3, an empty replacement gives 0.
qsizetype lengthOf(const char16_t* replacement)
{
    qsizetype length = 0;
    while (replacement[length])
        ++length;
    return length;
}

} // namespace

QString PlainSmsText::of(QStringView text)
{
    QString plain;
    // The input size is only a starting capacity: each ellipsis grows the result by two units
    // beyond it.
    plain.reserve(text.size());
    for (const QChar c : text) {
        if (const char16_t* replacement = replacementFor(c.unicode()))
            plain.append(QStringView(replacement));
        else
            plain.append(c);
    }
    return plain;
}

bool PlainSmsText::hasReplacements(QStringView text)
{
    for (const QChar c : text) {
        if (replacementFor(c.unicode()))
            return true;
    }
    return false;
}

qsizetype PlainSmsText::mapPosition(QStringView text, qsizetype position)
{
    qsizetype mapped = 0;
    // A position past the end is clamped, so it maps to the length of of(text); a negative one
    // maps to 0. For "a…b" at position 2 the sum is 1 + 3 = 4, where "b" sits in "a...b".
    const qsizetype end = std::min(position, text.size());
    for (qsizetype i = 0; i < end; ++i) {
        const char16_t* replacement = replacementFor(text[i].unicode());
        mapped += replacement ? lengthOf(replacement) : 1;
    }
    return mapped;
}
