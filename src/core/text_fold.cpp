/*
 * Produces the forms that client search compares. fold lower-cases ASCII directly; other text is
 * decomposed, stripped of combining marks and case-folded. phoneDigits keeps the decimal digits of
 * any script as ASCII digits, without leading zeros. looksLikePhone accepts digits and phone
 * punctuation only.
 */
#include "core/text_fold.h"

QString TextFold::fold(QStringView text)
{
    bool ascii = true;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return text.toString().toLower();
    // Compatibility decomposition splits "ë" into "e" plus a combining mark, which the loop below
    // drops.
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (!c.isMark())
            folded.append(c);
    return folded.toCaseFolded();
}

QString TextFold::phoneDigits(QStringView text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        const int value = c.digitValue();
        if (value < 0)
            continue;
        // Only zeros before the first nonzero digit are skipped: "0070" gives "70".
        if (value == 0 && digits.isEmpty())
            continue; // leading zeros: a trunk prefix, or the "00" of an international call
        // digitValue also reads digits of other scripts, which come out here as ASCII.
        digits.append(QChar(u'0' + value));
    }
    return digits;
}

bool TextFold::looksLikePhone(QStringView text)
{
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if (!(c.isSpace() || c == u'+' || c == u'-' || c == u'.' || c == u'(' || c == u')'))
            return false;
    }
    return digit;
}
