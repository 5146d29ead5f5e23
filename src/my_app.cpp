#include "my_app.h"

#include "core/cursor_theme.h"
#include "core/navigator.h"
#include "core/provided_objects.h"
#include "repositories/auth_repository.h"
#include "repositories/campaign_repository.h"
#include "repositories/client_repository.h"
#include "repositories/dashboard_repository.h"
#include "repositories/local_repository.h"
#include "repositories/short_url_repository.h"
#include "repositories/template_repository.h"
#include "views/common/placeholder_screen.h"

#include <QVBoxLayout>

MyApp::MyApp(AuthRepository& authRepository, ClientRepository& clientRepository,
             CampaignRepository& campaignRepository, DashboardRepository& dashboardRepository,
             TemplateRepository& templateRepository, ShortUrlRepository& shortUrlRepository, QWidget* parent)
    : QWidget(parent), m_provided(new ProvidedObjects(this)), m_navigator(new Navigator(this))
{
    setObjectName(QStringLiteral("myApp"));
    setWindowTitle(QStringLiteral("Tavri SMS"));
    CursorTheme::install();

    m_provided->provide(authRepository);
    m_provided->provide(authRepository.localRepository());
    m_provided->provide(clientRepository);
    m_provided->provide(campaignRepository);
    m_provided->provide(dashboardRepository);
    m_provided->provide(templateRepository);
    m_provided->provide(shortUrlRepository);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    defineRoutes();
    m_navigator->pushNamed(QStringLiteral("/"));
}

void MyApp::defineRoutes()
{
    m_navigator->addRoute(QStringLiteral("/"), [] { return new PlaceholderScreen(QStringLiteral("Tavri SMS")); });
    m_navigator->addRoute(QStringLiteral("/login"), [] { return new PlaceholderScreen(QStringLiteral("Sign in")); });
    m_navigator->addRoute(QStringLiteral("/signup"),
                          [] { return new PlaceholderScreen(QStringLiteral("Sign up"), nullptr, true); });
    m_navigator->addRoute(QStringLiteral("/forgot-password"),
                          [] { return new PlaceholderScreen(QStringLiteral("Password reset"), nullptr, true); });
    m_navigator->addRoute(QStringLiteral("/home"), [] { return new PlaceholderScreen(QStringLiteral("Home")); });
}
