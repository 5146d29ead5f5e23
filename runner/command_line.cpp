/*
 * Reads only the help and version options from the raw argument list, before any application
 * object exists, and prints to standard output. It returns exit code 0 when either is set, or
 * nullopt so that start-up carries on.
 */
#include "command_line.h"

#include <QCommandLineParser>

#include <cstdio>

std::optional<int> CommandLine::handle(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Tavri SMS: clients, campaigns, SMS through your Android phones, templates and e-mail."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    // Qt's own options (-platform, -style, ...) pass through untouched.
    parser.setSingleDashWordOptionMode(
        QCommandLineParser::ParseAsLongOptions); // "-reverse" is not -r -e -v ...
    // parse() is used instead of process(), and its result is ignored, so unknown options neither
    // print errors nor end the process.
    parser.parse(arguments);

    // Version is checked first, so "-v -h" prints only the version.
    if (parser.isSet(version)) {
        std::printf("tavri_sms %s\n", TAVRI_VERSION);
        return 0;
    }
    if (parser.isSet(help)) {
        // Without an application object the parser cannot know the program's name.
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), QStringLiteral("tavri_sms"));
        std::printf("%s", qPrintable(text));
        std::printf("\nThe service's address comes from TAVRI_SERVICE_HOST, TAVRI_SCHEME_PREFIX and "
                    "TAVRI_WEB_ADDRESS.\n");
        return 0;
    }
    return std::nullopt;
}
