#include "blocs/import/phone_normaliser.h"

#include <QLocale>

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <set>

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

namespace {

PhoneNormaliser::Problem parseProblem(PhoneNumberUtil::ErrorType error)
{
    switch (error) {
    case PhoneNumberUtil::INVALID_COUNTRY_CODE_ERROR:
        return PhoneNormaliser::Problem::InvalidCountryCode;
    case PhoneNumberUtil::TOO_SHORT_AFTER_IDD:
        return PhoneNormaliser::Problem::TooShortAfterIdd;
    case PhoneNumberUtil::TOO_SHORT_NSN:
        return PhoneNormaliser::Problem::TooShort;
    case PhoneNumberUtil::TOO_LONG_NSN:
        return PhoneNormaliser::Problem::TooLong;
    default:
        return PhoneNormaliser::Problem::NotANumber;
    }
}

PhoneNormaliser::Problem possibilityProblem(PhoneNumberUtil::ValidationResult result)
{
    switch (result) {
    case PhoneNumberUtil::INVALID_COUNTRY_CODE:
        return PhoneNormaliser::Problem::InvalidCountryCode;
    case PhoneNumberUtil::TOO_SHORT:
        return PhoneNormaliser::Problem::TooShort;
    case PhoneNumberUtil::TOO_LONG:
        return PhoneNormaliser::Problem::TooLong;
    case PhoneNumberUtil::IS_POSSIBLE_LOCAL_ONLY:
        return PhoneNormaliser::Problem::LocalOnly;
    case PhoneNumberUtil::INVALID_LENGTH:
        return PhoneNormaliser::Problem::ImpossibleLength;
    default:
        return PhoneNormaliser::Problem::None;
    }
}

// The number without the punctuation people write in it ("0712 345-678", "(650) 253.0000"), which the
// library would drop anyway but which makes its parsing slower; text with anything else (letters, an
// extension, a second "+") goes to the library as it is.
std::string plainDigits(const QString& text)
{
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

PhoneNormaliser::PhoneNormaliser(QString region)
    : m_region(std::move(region)), m_regionCode(m_region.toStdString())
{
}

PhoneNormaliser::Result PhoneNormaliser::normalise(const QString& text) const
{
    const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
    PhoneNumber number;
    const PhoneNumberUtil::ErrorType error = util->Parse(plainDigits(text), m_regionCode, &number);
    if (error != PhoneNumberUtil::NO_PARSING_ERROR)
        return {{}, parseProblem(error)};
    if (!util->IsValidNumber(number)) { // the length's reason when there is one, it says more
        const Problem problem = possibilityProblem(util->IsPossibleNumberWithReason(number));
        return {{}, problem == Problem::None ? Problem::NotValid : problem};
    }
    std::string formatted;
    util->Format(number, PhoneNumberUtil::E164, &formatted);
    return {QString::fromStdString(formatted), {}};
}

QString PhoneNormaliser::problemText(Problem problem)
{
    switch (problem) {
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
    std::set<std::string> supported;
    PhoneNumberUtil::GetInstance()->GetSupportedRegions(&supported);
    QStringList result;
    result.reserve(qsizetype(supported.size()));
    for (const std::string& region : supported)
        result.append(QString::fromStdString(region));
    return result;
}

QString PhoneNormaliser::defaultRegion()
{
    const QString region = QLocale::territoryToCode(QLocale::system().territory());
    return regions().contains(region) ? region : QStringLiteral("US");
}

int PhoneNormaliser::callingCode(const QString& region)
{
    return PhoneNumberUtil::GetInstance()->GetCountryCodeForRegion(region.toStdString());
}
