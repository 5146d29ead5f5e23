/*
 * Works out how a text would go out as SMS: in the GSM 7-bit alphabet when every character is in
 * its basic or extension table, otherwise as UTF-16. costOf walks the text once and keeps part
 * counts for both alphabets side by side. describe turns the result into one summary line that
 * names the characters forcing UTF-16.
 */
#include "core/sms_encoding.h"

#include <QChar>

#include <algorithm>
#include <array>

namespace {

// The GSM 03.38 default alphabet above ASCII, and the ASCII characters it lacks.
constexpr std::array<char16_t, 39> kBasicNonAscii{u'£', u'¥', u'è', u'é', u'ù', u'ì', u'ò', u'Ç', u'Ø', u'ø',
                                                  u'Å', u'å', u'Δ', u'Φ', u'Γ', u'Λ', u'Ω', u'Π', u'Ψ', u'Σ',
                                                  u'Θ', u'Ξ', u'Æ', u'æ', u'ß', u'É', u'¤', u'¡', u'Ä', u'Ö',
                                                  u'Ñ', u'Ü', u'§', u'¿', u'ä', u'ö', u'ñ', u'ü', u'à'};

// Printable ASCII is in the default alphabet except these, which are extension characters or missing.
constexpr bool asciiInBasic(char32_t c)
{
    // Newline and carriage return are the only control characters accepted.
    if (c == u'\n' || c == u'\r')
        return true;
    if (c < 0x20 || c > 0x7e)
        return false;
    switch (c) {
    case u'`': // missing altogether
    case u'^':
    case u'{':
    case u'}':
    case u'\\':
    case u'[':
    case u']':
    case u'~':
    case u'|':
        return false;
    default:
        return true;
    }
}

constexpr qsizetype kMaxNamedCauses = 8;

QString nameOf(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    // Characters that would not show as themselves are written as a code point instead. Example:
    // U+200B is Other_Format and appears as "U+200B", and U+00A0 is a space, padded to four hex
    // digits as "U+00A0".
    const bool invisible = QChar::isSpace(c) || category == QChar::Other_Format ||
                           category == QChar::Other_Control || category == QChar::Separator_Line ||
                           category == QChar::Separator_Paragraph || category == QChar::Mark_NonSpacing ||
                           category == QChar::Mark_Enclosing || category == QChar::Other_NotAssigned ||
                           category == QChar::Other_Surrogate || category == QChar::Other_PrivateUse;
    if (invisible)
        return QStringLiteral("U+") +
               QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    return QString::fromUcs4(&c, 1);
}

} // namespace

bool SmsEncoding::isGsmBasic(char32_t c)
{
    // Below 0x80 the ASCII rules decide; any other code point is searched for in the table of
    // non-ASCII basic characters.
    if (c < 0x80)
        return asciiInBasic(c);
    return std::find(kBasicNonAscii.begin(), kBasicNonAscii.end(), c) != kBasicNonAscii.end();
}

bool SmsEncoding::isGsmExtension(char32_t c)
{
    // Extension characters are sent as an escape followed by a code, which is why costOf counts
    // each of them as two septets.
    switch (c) {
    case u'^':
    case u'{':
    case u'}':
    case u'\\':
    case u'[':
    case u']':
    case u'~':
    case u'|':
    case u'€':
    case u'\f':
        return true;
    default:
        return false;
    }
}

SmsCost SmsEncoding::costOf(QStringView text)
{
    SmsCost cost;
    // One pass: the septets with GSM parts counted greedily, and the UTF-16 parts likewise, so whichever
    // alphabet the text ends up in has its figures ready.
    qsizetype septets = 0;
    qsizetype gsmParts = 1;
    qsizetype gsmFill = 0;
    qsizetype unicodeParts = 1;
    qsizetype unicodeFill = 0;
    bool gsm = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        qsizetype units = 1;
        // A high surrogate followed by a low one is read as one code point taking two UTF-16
        // units. A lone surrogate stays a single unit and is in neither GSM table.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
            ++i;
        }
        // Parts are filled greedily: a character that would overflow the current part opens a new
        // one, so a surrogate pair is never split between parts.
        if (unicodeFill + units > kUnicodePart) {
            ++unicodeParts;
            unicodeFill = 0;
        }
        unicodeFill += units;

        qsizetype width = 0;
        if (isGsmBasic(c)) {
            width = 1;
        } else if (isGsmExtension(c)) {
            width = 2;
        } else {
            // Each cause is recorded once, in order of first appearance. It skips the septet
            // count, which no longer matters once the text is UTF-16.
            gsm = false;
            if (!cost.unicodeCauses.contains(c))
                cost.unicodeCauses.append(c);
            continue;
        }
        septets += width;
        // In the same way, a two-septet extension character that does not fit in the rest of a
        // part moves whole into the next part.
        if (gsmFill + width > kGsmPart) {
            ++gsmParts;
            gsmFill = 0;
        }
        gsmFill += width;
    }

    if (gsm) {
        cost.alphabet = SmsAlphabet::Gsm7;
        cost.units = septets;
        // Empty text is GSM-7 with 0 units and 0 parts. A text within kGsmSingle septets is one
        // part, whatever gsmParts says.
        cost.parts = septets == 0 ? 0 : (septets <= kGsmSingle ? 1 : gsmParts);
    } else {
        cost.alphabet = SmsAlphabet::Unicode;
        // Example: "a😀" is one basic character and U+1F600 built from a surrogate pair, giving
        // Unicode with 3 units, the UTF-16 length.
        cost.units = text.size();
        cost.parts = cost.units <= kUnicodeSingle ? 1 : unicodeParts;
    }
    return cost;
}

QString SmsEncoding::describe(const SmsCost& cost)
{
    // Example: a Unicode cost of 2 parts with ten causes gives "Unicode · 2 parts — because of ",
    // then the first kMaxNamedCauses names and "…".
    QString line = cost.alphabet == SmsAlphabet::Gsm7 ? QStringLiteral("GSM-7") : QStringLiteral("Unicode");
    line += QStringLiteral(" · ") + QString::number(cost.parts) +
            (cost.parts == 1 ? QStringLiteral(" part") : QStringLiteral(" parts"));
    if (cost.alphabet == SmsAlphabet::Unicode && !cost.unicodeCauses.isEmpty()) {
        QStringList names;
        const qsizetype shown = std::min(cost.unicodeCauses.size(), kMaxNamedCauses);
        for (qsizetype i = 0; i < shown; ++i)
            names.append(nameOf(cost.unicodeCauses.at(i)));
        if (cost.unicodeCauses.size() > shown)
            names.append(QStringLiteral("…"));
        line += QStringLiteral(" — because of ") + names.join(QLatin1Char(' '));
    }
    return line;
}
