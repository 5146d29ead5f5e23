/*
 * Turns the simulator's command line into SimOptions, starting from the defaults already in the
 * struct and overwriting only what is given. parse builds a QCommandLineParser, rejects positional
 * arguments, checks the host against loopback and the seed kind, then reads each numeric option
 * through readInt or readMs with its own range. It stops at the first bad option and leaves one
 * message in *error. Options read before that point have already been written into *options.
 */
#include "sim_options.h"

#include <QCommandLineParser>
#include <QHostAddress>

namespace {

// Leaves *out untouched when the option is absent, so the caller's default stays. A present value
// must parse as an int and lie in [min, max] inclusive; for example, --port 70000 fails against
// 0..65535 and sets *error.
bool readInt(const QCommandLineParser& parser, const QString& name, int min, int max, int* out,
             QString* error)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    // toInt also fails on text such as "12abc" or an empty value, so ok is false for those.
    if (!ok || value < min || value > max) {
        *error = QStringLiteral("--%1 must be a number from %2 to %3").arg(name).arg(min).arg(max);
        return false;
    }
    *out = value;
    return true;
}

// Lets qint64 fields reuse readInt: the current value becomes the int default, and only a read
// that passes writes back, so a failure leaves *out unchanged.
bool readMs(const QCommandLineParser& parser, const QString& name, int min, int max, qint64* out,
            QString* error)
{
    int value = int(*out);
    if (!readInt(parser, name, min, max, &value, error))
        return false;
    *out = value;
    return true;
}

} // namespace

bool SimOptions::parse(const QStringList& arguments, SimOptions* options, QString* error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "tavri-sim: a local stand-in for the hosted Tavri SMS service (JSON API, webhook API, web pages)."));
    parser.addHelpOption();
    parser.addVersionOption();
    // All options must be registered before parse(arguments); the parser reports unknown options
    // and missing values through errorText.
    parser.addOptions({
        {QStringLiteral("host"), QStringLiteral("Address to bind (default 127.0.0.1)."),
         QStringLiteral("host")},
        {QStringLiteral("allow-remote"),
         QStringLiteral("Accept a --host that is not a loopback address (the service is then reachable from "
                        "the network, with the demo passwords).")},
        {QStringLiteral("port"), QStringLiteral("Port to listen on; 0 picks a free port (default 8787)."),
         QStringLiteral("port")},
        {QStringLiteral("data-dir"),
         QStringLiteral("Directory for the database and uploads (default: a temporary one)."),
         QStringLiteral("dir")},
        {QStringLiteral("seed"), QStringLiteral("Data for an empty database: demo (default) or none."),
         QStringLiteral("kind")},
        {QStringLiteral("fresh"), QStringLiteral("Delete the data in --data-dir before starting.")},
        {QStringLiteral("otp-ttl-seconds"), QStringLiteral("Lifetime of one-time codes (default 600)."),
         QStringLiteral("seconds")},
        {QStringLiteral("gateway-delay-ms"), QStringLiteral("Delay of each SMS status step (default 2000)."),
         QStringLiteral("ms")},
        {QStringLiteral("inbound-interval-ms"),
         QStringLiteral(
             "Mean interval of simulated inbound SMS and e-mail; 0 turns them off (default 45000)."),
         QStringLiteral("ms")},
        {QStringLiteral("password-iterations"),
         QStringLiteral("PBKDF2-SHA256 rounds of new password hashes (default 600000); older hashes are "
                        "re-hashed at the next sign-in."),
         QStringLiteral("count")},
        {QStringLiteral("sign-in-free-failures"),
         QStringLiteral("Failed sign-ins on one e-mail address before it must wait (default 5)."),
         QStringLiteral("count")},
        {QStringLiteral("sign-in-delay-ms"),
         QStringLiteral("The first wait after those failures; it doubles with each further one "
                        "(default 2000)."),
         QStringLiteral("ms")},
        {QStringLiteral("sign-in-max-delay-ms"),
         QStringLiteral("The longest wait between failed sign-ins (default 900000)."), QStringLiteral("ms")},
        {QStringLiteral("sms-rate"),
         QStringLiteral("At most N SMS per device and minute; a send beyond it is answered 429 "
                        "(default 0: no limit)."),
         QStringLiteral("count")},
    });
    // parse, unlike process, does not exit on bad input, so the message can be returned to the
    // caller.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return false;
    }
    // --help and --version print and end the process here, so they take effect only after a
    // successful parse and before any value is checked.
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    // No positional arguments are accepted; only the first extra one is named in the message.
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected argument: ") + parser.positionalArguments().first();
        return false;
    }
    if (parser.isSet(QStringLiteral("host")))
        options->host = parser.value(QStringLiteral("host"));
    options->allowRemote = parser.isSet(QStringLiteral("allow-remote"));
    if (!options->allowRemote && !isLoopbackHost(options->host)) {
        *error = QStringLiteral("--host %1 is not a loopback address; the service would be reachable from "
                                "the network. Add --allow-remote to do this on purpose.")
                     .arg(options->host);
        return false;
    }
    // The port goes through an int so readInt can check its range before the narrowing to quint16;
    // 0 is allowed.
    int port = options->port;
    if (!readInt(parser, QStringLiteral("port"), 0, 65535, &port, error))
        return false;
    options->port = quint16(port);
    // --data-dir has no default in the parser: value() returns an empty string when it is absent.
    options->dataDir = parser.value(QStringLiteral("data-dir"));
    if (parser.isSet(QStringLiteral("seed")))
        options->seed = parser.value(QStringLiteral("seed"));
    // The check applies to the seed whether it was given or kept from the default.
    if (options->seed != QLatin1String("demo") && options->seed != QLatin1String("none")) {
        *error = QStringLiteral("--seed must be demo or none");
        return false;
    }
    options->fresh = parser.isSet(QStringLiteral("fresh"));
    // The && chain stops at the first out-of-range option, so *error names only that one; options
    // earlier in the chain are already stored. Password iterations are bounded by PasswordHasher's
    // own constants, and the two sign-in delays go through readMs because their fields are qint64.
    return readInt(parser, QStringLiteral("otp-ttl-seconds"), 1, 7 * 86400, &options->otpTtlSeconds, error) &&
           readInt(parser, QStringLiteral("gateway-delay-ms"), 0, 3600000, &options->gatewayDelayMs, error) &&
           readInt(parser, QStringLiteral("sms-rate"), 0, 1000000, &options->smsRatePerMinute, error) &&
           readInt(parser, QStringLiteral("inbound-interval-ms"), 0, 86400000, &options->inboundIntervalMs,
                   error) &&
           readInt(parser, QStringLiteral("password-iterations"), PasswordHasher::kMinIterations,
                   PasswordHasher::kMaxIterations, &options->passwordIterations, error) &&
           readInt(parser, QStringLiteral("sign-in-free-failures"), 1, 1000, &options->signIn.freeFailures,
                   error) &&
           readMs(parser, QStringLiteral("sign-in-delay-ms"), 1, 86400000, &options->signIn.firstDelayMs,
                  error) &&
           readMs(parser, QStringLiteral("sign-in-max-delay-ms"), 1, 86400000, &options->signIn.maxDelayMs,
                  error);
}

bool SimOptions::isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}
