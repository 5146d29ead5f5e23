#pragma once

#include "blocs/import/phone_library.h"

// PhoneLibrary over libphonenumber: the code of the tavri_phonenumbers module.
class LibphonenumberLibrary : public PhoneLibrary
{
public:
    PhoneNormaliser::Result normalise(const std::string& text, const std::string& region) const override;
    QStringList regions() const override;
    int callingCode(const std::string& region) const override;
};
