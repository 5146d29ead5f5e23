/*
 * Moves SIGINT and SIGTERM into the Qt event loop: the handler only writes one byte to one end of
 * a socket pair, and a QSocketNotifier on the other end reads it in the event loop and calls
 * QCoreApplication::quit().
 */
#include "shutdown_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

int ShutdownSignals::s_fds[2] = {-1, -1};

ShutdownSignals::ShutdownSignals(QObject* parent) : QObject(parent)
{
    // If the pair cannot be created, no notifier or handler is installed and both signals keep
    // their default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, s_fds) != 0)
        return;
    m_notifier = new QSocketNotifier(s_fds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [] {
        char byte = 0;
        [[maybe_unused]] const auto ignored = ::read(s_fds[1], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = &ShutdownSignals::onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

ShutdownSignals::~ShutdownSignals()
{
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

void ShutdownSignals::onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto ignored = ::write(s_fds[0], &byte, 1);
}
