// The app side of the crash test, as a process of its own: signs in to the local service with a token, starts
// a sending job from a journal and sends until it is killed.
//
//   send_job_crash_helper HOST TOKEN JOURNAL DEVICE COUNT
//
// Prints "job ID" once the job is in the journal; numbers are +61422000000, +61422000001, ...
#include "blocs/send_jobs/repository_send_job_gateway.h"
#include "blocs/send_jobs/send_job_runner.h"
#include "repositories/send_job_journal.h"
#include "support/repository_session.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: send_job_crash_helper HOST TOKEN JOURNAL DEVICE COUNT\n");
        return 2;
    }
    RepositorySession session(args.at(1));
    awaitTask(session.local.saveToken(args.at(2)));
    RepositorySendJobGateway gateway(session.gateway);
    SendJobJournal journal;
    QString error;
    if (!journal.open(args.at(3), &error)) {
        std::fprintf(stderr, "journal: %s\n", qPrintable(error));
        return 1;
    }
    const qint64 device = args.at(4).toLongLong();
    QList<SendJobRecipient> recipients;
    for (int i = 0; i < args.at(5).toInt(); ++i) {
        SendJobRecipient r;
        r.number = QStringLiteral("+614220000%1").arg(i, 2, 10, QLatin1Char('0'));
        r.text = QStringLiteral("Hello");
        r.deviceId = device;
        recipients.append(r);
    }
    SendJobPacing pacing;
    pacing.batchSize = 1;
    pacing.pauseMs = 0;
    SendJobRunner runner(gateway, journal);
    if (!runner.start(QStringLiteral("Hello"), recipients, pacing))
        return 1;
    QTextStream(stdout) << "job " << runner.jobId() << Qt::endl;
    QObject::connect(&runner, &SendJobRunner::statusChanged, &app, [&app](SendJobRunner::Status status) {
        if (status != SendJobRunner::Status::Running)
            app.exit(3); // the test kills it before the job ends
    });
    return app.exec();
}
