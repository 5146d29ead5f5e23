#include "blocs/import/phone_library.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QLoggingCategory>

#include <dlfcn.h>

Q_LOGGING_CATEGORY(lcPhoneLibrary, "tavri.phones", QtWarningMsg)

namespace {
using Entry = const PhoneLibrary* (*)();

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
    // Linked in already (the App library): no module to load.
    if (auto entry = reinterpret_cast<Entry>(dlsym(RTLD_DEFAULT, PhoneLibrary::kEntryPoint)))
        return entry();
    const QString programDir = QCoreApplication::applicationDirPath();
    QString errors;
    for (const QString& dir : {programDir, programDir + QStringLiteral("/" TAVRI_MODULE_DIR_FROM_PROGRAM)}) {
        QLibrary module(dir + QStringLiteral("/tavri_phonenumbers.so"));
        if (auto entry = reinterpret_cast<Entry>(module.resolve(PhoneLibrary::kEntryPoint)))
            return entry(); // the module stays loaded for the rest of the run
        errors += QLatin1Char('\n') + module.errorString();
    }
    qCCritical(lcPhoneLibrary) << "The phone number module could not be loaded; no number is accepted:"
                               << qPrintable(errors);
    static const MissingPhoneLibrary missing;
    return &missing;
}
} // namespace

const PhoneLibrary& PhoneLibrary::instance()
{
    static const PhoneLibrary* library = load();
    return *library;
}
