/*
 * Finds an exported function in a shared library loaded on demand. It tries the program's own
 * directory first, then the module directory below it, and the first library that resolves the
 * symbol wins. The reasons from every failed attempt are logged together.
 */
#include "core/platform/program_module.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcModule, "tavri.modules", QtWarningMsg)

QFunctionPointer ProgramModule::entry(const QString& fileName, const char* symbol)
{
    const QString programDir = QCoreApplication::applicationDirPath();
    QStringList errors;
    for (const QString& dir : {programDir, programDir + QStringLiteral("/" TAVRI_MODULE_DIR_FROM_PROGRAM)}) {
        QLibrary module(dir + QLatin1Char('/') + fileName);
        if (const QFunctionPointer found = module.resolve(symbol))
            return found; // the library is not unloaded when `module` goes
        errors.append(module.errorString());
    }
    qCCritical(lcModule) << "The module" << fileName << "could not be loaded:" << errors;
    return nullptr;
}
