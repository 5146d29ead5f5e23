/*
 * Declares the owner of every simulator part. The members are declared in dependency order, so
 * after the explicit server reset the implicit destruction removes the route groups, then the
 * router and services, then the stores, then the database, and last the temporary directory.
 */
#pragma once

#include "sim_options.h"

#include <QObject>
#include <QString>
#include <memory>

class QTemporaryDir;
class AccountStore;
class FaultInjector;
class GatewaySimulator;
class ImageStore;
class OtpStore;
class Outbox;
class PlanLimits;
class SimDatabase;
class SimRouter;
class SimServer;
class TokenStore;
struct SimServices;
class AuthRoutes;
class ProfileRoutes;
class DashboardRoutes;
class ClientRoutes;
class CampaignRoutes;
class GatewayRoutes;
class TemplateRoutes;
class MailboxRoutes;
class ShortUrlRoutes;
class UserRoutes;
class PlanRoutes;
class WebhookRoutes;
class WebRoutes;
class ControlRoutes;

// Puts the simulator together: storage in the data directory, seed data, the routes,
// the HTTP server and the gateway simulation; prints the banner lines on stdout, the
// last one being "listening on http://HOST:PORT".
class SimApp : public QObject
{
    Q_OBJECT

public:
    explicit SimApp(SimOptions options, QObject* parent = nullptr);
    ~SimApp() override;

    bool start(QString* error);

    // 8 × 1024 × 1024 = 8388608 bytes, handed to SimServer when listen builds it.
    static constexpr qint64 kMaxBodyBytes = 8 * 1024 * 1024;

private:
    bool openStorage(QString* error);
    void registerRoutes();
    bool listen(QString* error);
    void printCredentials();

    SimOptions m_options;
    // Set only when no data directory is given; destroying it removes that directory, and it is
    // declared before m_db so the database is closed first.
    std::unique_ptr<QTemporaryDir> m_tempDir;
    // Absolute path of the directory in use, either the temporary one or the given one.
    QString m_dataDir;
    std::unique_ptr<SimDatabase> m_db;
    std::unique_ptr<AccountStore> m_accounts;
    std::unique_ptr<TokenStore> m_tokens;
    std::unique_ptr<OtpStore> m_otps;
    std::unique_ptr<PlanLimits> m_limits;
    std::unique_ptr<ImageStore> m_images;
    std::unique_ptr<Outbox> m_outbox;
    std::unique_ptr<GatewaySimulator> m_gateway;
    std::unique_ptr<FaultInjector> m_faults;
    // Bundles references to the stores above for the route groups; its webAddress is written once
    // listen knows the port.
    std::unique_ptr<SimServices> m_services;
    std::unique_ptr<SimRouter> m_router;
    std::unique_ptr<AuthRoutes> m_authRoutes;
    std::unique_ptr<ProfileRoutes> m_profileRoutes;
    std::unique_ptr<DashboardRoutes> m_dashboardRoutes;
    std::unique_ptr<ClientRoutes> m_clientRoutes;
    std::unique_ptr<CampaignRoutes> m_campaignRoutes;
    std::unique_ptr<GatewayRoutes> m_gatewayRoutes;
    std::unique_ptr<TemplateRoutes> m_templateRoutes;
    std::unique_ptr<MailboxRoutes> m_mailboxRoutes;
    std::unique_ptr<ShortUrlRoutes> m_shortUrlRoutes;
    std::unique_ptr<UserRoutes> m_userRoutes;
    std::unique_ptr<PlanRoutes> m_planRoutes;
    std::unique_ptr<WebhookRoutes> m_webhookRoutes;
    std::unique_ptr<WebRoutes> m_webRoutes;
    std::unique_ptr<ControlRoutes> m_controlRoutes;
    std::unique_ptr<SimServer> m_server;
};
