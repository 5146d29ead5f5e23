/*
 * Builds the running simulator in a fixed order: openStorage opens the SQLite file and creates
 * every store on it, registerRoutes hands the shared SimServices to each route group, listen binds
 * the server and records the public web address, and only then are the gateway simulation started
 * and the banner printed. A step that fails fills the error string and makes start return false at
 * once.
 */
#include "sim_app.h"

#include "account_store.h"
#include "auth_routes.h"
#include "campaign_routes.h"
#include "client_routes.h"
#include "console.h"
#include "control_routes.h"
#include "dashboard_routes.h"
#include "fault_injector.h"
#include "gateway_routes.h"
#include "gateway_simulator.h"
#include "image_store.h"
#include "mailbox_routes.h"
#include "otp_store.h"
#include "outbox.h"
#include "plan_limits.h"
#include "plan_routes.h"
#include "private_files.h"
#include "profile_routes.h"
#include "seed_data.h"
#include "short_url_routes.h"
#include "sim_database.h"
#include "sim_router.h"
#include "sim_server.h"
#include "sim_services.h"
#include "template_routes.h"
#include "token_store.h"
#include "user_routes.h"
#include "web_routes.h"
#include "webhook_routes.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>

namespace {

// Name of the SQLite file inside the data directory; its -wal and -shm companions share this
// prefix.
const QString kDatabaseFile = QStringLiteral("tavri-sim.sqlite");

} // namespace

SimApp::SimApp(SimOptions options, QObject* parent) : QObject(parent), m_options(std::move(options)) {}

SimApp::~SimApp()
{
    // The server goes first so that no request reaches a half-destroyed service.
    m_server.reset();
}

bool SimApp::openStorage(QString* error)
{
    // Without a data directory the data goes to a new temporary directory, removed when m_tempDir
    // is destroyed; a given directory is made absolute so the banner and later paths do not depend
    // on the working directory.
    if (m_options.dataDir.isEmpty()) {
        m_tempDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tavri-sim-XXXXXX"));
        if (!m_tempDir->isValid()) {
            *error = QStringLiteral("cannot create a temporary data directory");
            return false;
        }
        m_dataDir = m_tempDir->path();
    } else {
        m_dataDir = QDir(m_options.dataDir).absolutePath();
        if (!PrivateFiles::makeDirectory(m_dataDir)) {
            *error = QStringLiteral("cannot create the data directory ") + m_dataDir;
            return false;
        }
    }
    QDir dir(m_dataDir);
    // A fresh start deletes the database with its WAL journal files and the image storage before
    // opening, so the schema and plans are rebuilt and the demo seed can run again.
    if (m_options.fresh) {
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(dir.filePath(kDatabaseFile + suffix));
        QDir(dir.filePath(QStringLiteral("storage"))).removeRecursively();
    }
    // A database left by an older build may be readable by others; SQLite gives its
    // journal files the database file's mode.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        PrivateFiles::restrictFile(dir.filePath(kDatabaseFile + suffix));
    // The stores below hold references to m_db and the SimServices bundle holds references to all
    // of them, so each is created only after what it refers to.
    m_db = std::make_unique<SimDatabase>();
    if (!m_db->open(dir.filePath(kDatabaseFile), error))
        return false;
    m_accounts = std::make_unique<AccountStore>(*m_db, m_options.passwordIterations);
    m_tokens = std::make_unique<TokenStore>(*m_db);
    m_otps = std::make_unique<OtpStore>(*m_db, m_options.otpTtlSeconds);
    m_limits = std::make_unique<PlanLimits>(*m_db);
    m_images = std::make_unique<ImageStore>(dir.filePath(QStringLiteral("storage")));
    m_outbox = std::make_unique<Outbox>(*m_db);
    m_gateway =
        std::make_unique<GatewaySimulator>(*m_db, m_options.gatewayDelayMs, m_options.inboundIntervalMs);
    m_faults = std::make_unique<FaultInjector>();
    // webAddress starts empty and is filled in by listen once the real port is known.
    m_services =
        std::make_unique<SimServices>(SimServices{*m_db, *m_accounts, *m_tokens, *m_otps, *m_limits,
                                                  *m_images, *m_outbox, *m_gateway, *m_faults, QString()});
    // Seeding happens only for the demo seed and only when the users table is empty, so an
    // existing database keeps its data across restarts.
    if (m_options.seed == QLatin1String("demo") && !m_db->hasAccounts())
        SeedData(*m_db, *m_accounts).seedDemo();
    return true;
}

void SimApp::registerRoutes()
{
    m_router = std::make_unique<SimRouter>();
    SimServices& s = *m_services;
    m_authRoutes = std::make_unique<AuthRoutes>(s, m_options.signIn);
    m_profileRoutes = std::make_unique<ProfileRoutes>(s);
    m_dashboardRoutes = std::make_unique<DashboardRoutes>(s);
    m_clientRoutes = std::make_unique<ClientRoutes>(s);
    m_campaignRoutes = std::make_unique<CampaignRoutes>(s);
    m_gatewayRoutes = std::make_unique<GatewayRoutes>(s, m_options.smsRatePerMinute);
    m_templateRoutes = std::make_unique<TemplateRoutes>(s);
    m_mailboxRoutes = std::make_unique<MailboxRoutes>(s);
    m_shortUrlRoutes = std::make_unique<ShortUrlRoutes>(s);
    m_userRoutes = std::make_unique<UserRoutes>(s);
    m_planRoutes = std::make_unique<PlanRoutes>(s);
    m_webhookRoutes = std::make_unique<WebhookRoutes>(s);
    m_webRoutes = std::make_unique<WebRoutes>(s);
    m_controlRoutes = std::make_unique<ControlRoutes>(s);

    m_authRoutes->registerOn(*m_router);
    m_profileRoutes->registerOn(*m_router);
    m_dashboardRoutes->registerOn(*m_router);
    m_clientRoutes->registerOn(*m_router);
    m_campaignRoutes->registerOn(*m_router);
    m_gatewayRoutes->registerOn(*m_router);
    m_templateRoutes->registerOn(*m_router);
    m_mailboxRoutes->registerOn(*m_router);
    m_shortUrlRoutes->registerOn(*m_router);
    m_userRoutes->registerOn(*m_router);
    m_planRoutes->registerOn(*m_router);
    m_webhookRoutes->registerOn(*m_router);
    m_webRoutes->registerOn(*m_router);
    m_controlRoutes->registerOn(*m_router);
}

bool SimApp::listen(QString* error)
{
    QHostAddress address;
    // "localhost" is mapped to the IPv4 loopback by hand because setAddress takes only numeric
    // addresses; any other name is refused.
    if (m_options.host == QLatin1String("localhost"))
        address = QHostAddress(QHostAddress::LocalHost);
    else if (!address.setAddress(m_options.host)) {
        *error = QStringLiteral("--host must be an IP address or localhost: ") + m_options.host;
        return false;
    }
    // The server is built only after registerRoutes, since it takes the filled router.
    m_server = std::make_unique<SimServer>(*m_router, *m_faults, *m_tokens, *m_accounts, kMaxBodyBytes);
    // Requests that match no route go to WebRoutes::apiShortLink, which is how a short link
    // answers directly under the API base.
    m_server->setFallback([this](const SimRequest& request) { return m_webRoutes->apiShortLink(request); });
    const quint16 port = m_server->listen(address, m_options.port);
    // A zero port back from listen means the bind failed; otherwise the returned port, not the
    // requested one, goes into the web address.
    if (port == 0) {
        *error = QStringLiteral("cannot listen on %1:%2").arg(m_options.host).arg(m_options.port);
        return false;
    }
    QString host = address.toString();
    if (address == QHostAddress::AnyIPv4 || address == QHostAddress::Any || address == QHostAddress::AnyIPv6)
        host = QStringLiteral("127.0.0.1");
    else if (address.protocol() == QAbstractSocket::IPv6Protocol)
        host = QLatin1Char('[') + host + QLatin1Char(']');
    m_services->webAddress = QStringLiteral("http://%1:%2").arg(host).arg(port);
    return true;
}

void SimApp::printCredentials()
{
    for (const SeedData::Credential& credential : SeedData::credentials()) {
        // Only credentials whose account exists are printed, so a database seeded otherwise, or
        // with the demo accounts deleted, shows no stale logins.
        if (m_accounts->byEmail(credential.email))
            Console::line(
                QStringLiteral("%1: %2 / %3").arg(credential.label, credential.email, credential.password));
    }
}

bool SimApp::start(QString* error)
{
    if (!openStorage(error))
        return false;
    registerRoutes();
    if (!listen(error))
        return false;
    // The gateway simulation starts only after the server is listening.
    m_gateway->start();
    Console::line(QStringLiteral("tavri-sim: data in %1").arg(QDir::toNativeSeparators(m_dataDir)));
    if (!SimOptions::isLoopbackHost(m_options.host))
        Console::line(QStringLiteral("tavri-sim: warning: --allow-remote: listening on %1, reachable from "
                                     "other machines; the demo passwords and test control are not secret")
                          .arg(m_options.host));
    printCredentials();
    Console::line(QStringLiteral("api base: %1/api").arg(m_services->webAddress));
    Console::line(QStringLiteral("listening on %1").arg(m_services->webAddress));
    return true;
}
