#pragma once

#include "password_hasher.h"
#include "sign_in_throttle.h"

#include <QString>
#include <QStringList>

// The command line: tavri-sim [--host H [--allow-remote]] [--port N] [--data-dir DIR]
// [--seed demo|none] [--fresh] [--otp-ttl-seconds S] [--gateway-delay-ms MS]
// [--inbound-interval-ms MS] [--password-iterations N] [--sign-in-free-failures N]
// [--sign-in-delay-ms MS] [--sign-in-max-delay-ms MS] [--sms-rate N]. A --host that is not a loopback
// address is refused unless --allow-remote is given: the demo accounts' passwords are public.
// Test runs lower the password iterations (each hash costs a quarter of a second at the
// default) and the sign-in delays.
struct SimOptions
{
    QString host = QStringLiteral("127.0.0.1");
    bool allowRemote = false;
    quint16 port = 8787;
    QString dataDir; // empty: a temporary directory removed at exit
    QString seed = QStringLiteral("demo");
    bool fresh = false;
    int otpTtlSeconds = 600;
    int gatewayDelayMs = 2000; // per step: pending -> sent -> delivered
    int inboundIntervalMs = 45000;
    int smsRatePerMinute = 0; // per device; 0: no limit
    int passwordIterations = PasswordHasher::kDefaultIterations;
    SignInThrottle::Settings signIn;

    // Parses `arguments` (argv as a list). On failure returns false with *error set;
    // --help and --version print and exit inside.
    static bool parse(const QStringList& arguments, SimOptions* options, QString* error);
    // "localhost" or a loopback IP address (127.0.0.0/8, ::1).
    static bool isLoopbackHost(const QString& host);
};
