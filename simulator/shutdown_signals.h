#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGINT and SIGTERM into a clean QCoreApplication::quit() (through a self-pipe),
// so that the temporary data directory is removed when the simulator is stopped.
class ShutdownSignals : public QObject
{
    Q_OBJECT

public:
    explicit ShutdownSignals(QObject* parent = nullptr);
    ~ShutdownSignals() override;

private:
    static void onSignal(int signal);
    static int s_fds[2];
    QSocketNotifier* m_notifier = nullptr;
};
