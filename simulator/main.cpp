/*
 * Starts the simulator: it tightens file permissions first, then creates the Qt application,
 * parses the command line and starts SimApp, and finally runs the event loop until the application
 * quits.
 */
#include "console.h"
#include "private_files.h"
#include "shutdown_signals.h"
#include "sim_app.h"
#include "sim_options.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // The database holds password hashes and tokens, the log one-time codes.
    PrivateFiles::restrictNewFiles();
    PrivateFiles::restrictOutput();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavri-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.1"));

    SimOptions options;
    QString error;
    if (!SimOptions::parse(QCoreApplication::arguments(), &options, &error)) {
        std::fprintf(stderr, "tavri-sim: %s\n", qPrintable(error));
        // Exit status 2 means the command line was refused; 1 means the simulator could not start.
        return 2;
    }
    ShutdownSignals shutdown;
    SimApp sim(options);
    if (!sim.start(&error)) {
        std::fprintf(stderr, "tavri-sim: %s\n", qPrintable(error));
        return 1;
    }
    return app.exec();
}
