/*
 * Turns typed phone numbers into E.164 text. It strips common punctuation and passes the result,
 * with the normaliser's region, to the shared PhoneLibrary instance, which loads on the first call
 * that needs it. The static helpers ask the same instance, and problemText gives each refusal
 * reason a short English phrase.
 */
#include "blocs/import/phone_normaliser.h"

#include "blocs/import/phone_library.h"

#include <QLocale>

namespace {

// The number without the punctuation people write in it ("0712 345-678", "(650) 253.0000"), which the
// library would drop anyway but which makes its parsing slower; text with anything else (letters, an
// extension, a second "+") goes to the library as it is.
std::string plainDigits(const QString& text)
{
    // Example: "+1 (650) 253.0000" gives "+16502530000". "1+2" and "+1 x 2" come back unchanged,
    // because a '+' only counts before any digit and as the text's first '+'. Empty or
    // punctuation-only text gives an empty string.
    std::string digits;
    digits.reserve(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= '0' && c <= '9')
            digits.push_back(char(c));
        else if (c == '+' && digits.empty() && i == text.indexOf(u'+'))
            digits.push_back('+');
        else if (c != ' ' && c != '-' && c != '.' && c != '(' && c != ')' && c != 0xa0)
            return text.toStdString();
    }
    return digits;
}

} // namespace

// The region is also kept as a std::string, so each normalise call passes it without converting.
PhoneNormaliser::PhoneNormaliser(QString region)
    : m_region(std::move(region)), m_regionCode(m_region.toStdString())
{
}

PhoneNormaliser::Result PhoneNormaliser::normalise(const QString& text) const
{
    return PhoneLibrary::instance().normalise(plainDigits(text), m_regionCode);
}

QString PhoneNormaliser::problemText(Problem problem)
{
    switch (problem) {
    // None has no text: it falls through to the empty string at the end, as does any value outside
    // the cases.
    case Problem::None:
        break;
    case Problem::InvalidCountryCode:
        return QStringLiteral("invalid country code");
    case Problem::NotANumber:
        return QStringLiteral("not a phone number");
    case Problem::TooShortAfterIdd:
        return QStringLiteral("too short after the international prefix");
    case Problem::TooShort:
        return QStringLiteral("too short");
    case Problem::TooLong:
        return QStringLiteral("too long");
    case Problem::ImpossibleLength:
        return QStringLiteral("impossible length");
    case Problem::LocalOnly:
        return QStringLiteral("a local number without its area code");
    case Problem::NotValid:
        return QStringLiteral("not a valid number");
    }
    return {};
}

QStringList PhoneNormaliser::regions()
{
    return PhoneLibrary::instance().regions();
}

QString PhoneNormaliser::defaultRegion()
{
    const QString region = QLocale::territoryToCode(QLocale::system().territory());
    // The region list comes from the library, so when the module could not be loaded only "US" is
    // accepted.
    return regions().contains(region) ? region : QStringLiteral("US");
}

int PhoneNormaliser::callingCode(const QString& region)
{
    return PhoneLibrary::instance().callingCode(region.toStdString());
}
