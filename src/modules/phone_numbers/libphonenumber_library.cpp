/*
 * Adapts libphonenumber's shared PhoneNumberUtil to the PhoneLibrary interface and exports one
 * static instance through a C entry point. normalise parses the text, using the region for numbers
 * written without an international prefix. It maps a parse error or a validity failure to a
 * PhoneNormaliser::Problem, and on success returns the E.164 form with no problem. regions and
 * callingCode pass straight through to the utility.
 */
#include "modules/phone_numbers/libphonenumber_library.h"

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <set>

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

namespace {

// Parse errors not listed here, including any the library adds, all become NotANumber.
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

// IS_POSSIBLE and any result not listed map to None, which normalise then reports as NotValid.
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

} // namespace

PhoneNormaliser::Result LibphonenumberLibrary::normalise(const std::string& text,
                                                         const std::string& region) const
{
    const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
    PhoneNumber number;
    const PhoneNumberUtil::ErrorType error = util->Parse(text, region, &number);
    if (error != PhoneNumberUtil::NO_PARSING_ERROR)
        return {{}, parseProblem(error)};
    if (!util->IsValidNumber(number)) { // the length's reason when there is one, it says more
        const PhoneNormaliser::Problem problem = possibilityProblem(util->IsPossibleNumberWithReason(number));
        // A number of a possible length that matches no real numbering range gets IS_POSSIBLE,
        // hence None, hence NotValid.
        return {{}, problem == PhoneNormaliser::Problem::None ? PhoneNormaliser::Problem::NotValid : problem};
    }
    std::string formatted;
    util->Format(number, PhoneNumberUtil::E164, &formatted);
    return {QString::fromStdString(formatted), {}};
}

QStringList LibphonenumberLibrary::regions() const
{
    // The std::set yields the region codes sorted and without repeats, so the list comes out in
    // alphabetical order.
    std::set<std::string> supported;
    PhoneNumberUtil::GetInstance()->GetSupportedRegions(&supported);
    QStringList result;
    result.reserve(qsizetype(supported.size()));
    for (const std::string& region : supported)
        result.append(QString::fromStdString(region));
    return result;
}

int LibphonenumberLibrary::callingCode(const std::string& region) const
{
    // libphonenumber answers 0 for a region it does not know.
    return PhoneNumberUtil::GetInstance()->GetCountryCodeForRegion(region);
}

// The module's entry point (PhoneLibrary::kEntryPoint).
extern "C" Q_DECL_EXPORT const PhoneLibrary* tavri_phone_library()
{
    // A function-local static is built once, even under concurrent calls, so every caller of the
    // entry point gets the same pointer for the life of the module.
    static const LibphonenumberLibrary library;
    return &library;
}
