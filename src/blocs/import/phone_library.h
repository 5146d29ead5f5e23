#pragma once

#include "blocs/import/phone_normaliser.h"

#include <string>

// What PhoneNormaliser asks libphonenumber. That library and the protobuf runtime under it take about 2 MB of
// memory once loaded, and only the import needs them: the programs keep them in a module (tavri_phonenumbers,
// next to the program or in its library directory) loaded on first use. A process that has the module's code
// linked in (the App library of the tests and benchmarks) uses that instead.
class PhoneLibrary
{
public:
    virtual ~PhoneLibrary() = default;

    // text: the number as typed, region: the two-letter region a number without country code is read in.
    virtual PhoneNormaliser::Result normalise(const std::string& text, const std::string& region) const = 0;
    // The regions the library knows (two-letter codes), sorted.
    virtual QStringList regions() const = 0;
    // The country calling code of a region ("KE" -> 254), 0 for an unknown region.
    virtual int callingCode(const std::string& region) const = 0;

    // The library, loaded on the first call (safe from several threads). When the module cannot be loaded
    // (a damaged installation) every number is refused and the reason is logged.
    static const PhoneLibrary& instance();

    // The name of the module's entry point: extern "C" const PhoneLibrary* tavri_phone_library().
    static constexpr auto kEntryPoint = "tavri_phone_library";
};
