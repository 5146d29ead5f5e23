#include "blocs/import/phone_library.h"

#include "core/platform/program_module.h"

// Defined when the module's code is linked in (the App library); null in the programs.
extern "C" __attribute__((weak)) const PhoneLibrary* tavri_phone_library();

namespace {
// Stands in for a module that could not be loaded: no number passes.
class MissingPhoneLibrary : public PhoneLibrary
{
public:
    PhoneNormaliser::Result normalise(const std::string&, const std::string&) const override
    {
        return {{}, PhoneNormaliser::Problem::NotValid};
    }
    QStringList regions() const override { return {QStringLiteral("US")}; }
    int callingCode(const std::string&) const override { return 0; }
};

const PhoneLibrary* load()
{
    if (tavri_phone_library)
        return tavri_phone_library();
    using Entry = const PhoneLibrary* (*)();
    if (auto entry = reinterpret_cast<Entry>(
            ProgramModule::entry(QStringLiteral("tavri_phonenumbers.so"), PhoneLibrary::kEntryPoint)))
        return entry();
    static const MissingPhoneLibrary missing;
    return &missing;
}
} // namespace

const PhoneLibrary& PhoneLibrary::instance()
{
    static const PhoneLibrary* library = load();
    return *library;
}
