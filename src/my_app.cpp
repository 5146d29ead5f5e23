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
    m_navigator->addRoute(QStringLiteral("/"), [](QWidget* parent) { return new PlaceholderScreen(QStringLiteral("Tavri SMS"), parent); });
    m_navigator->addRoute(QStringLiteral("/login"), [](QWidget* parent) { return new PlaceholderScreen(QStringLiteral("Sign in"), parent); });
    m_navigator->addRoute(QStringLiteral("/signup"),
                          [](QWidget* parent) { return new PlaceholderScreen(QStringLiteral("Sign up"), parent, true); });
    m_navigator->addRoute(QStringLiteral("/forgot-password"),
                          [](QWidget* parent) { return new PlaceholderScreen(QStringLiteral("Password reset"), parent, true); });
    m_navigator->addRoute(QStringLiteral("/home"), [](QWidget* parent) { return new PlaceholderScreen(QStringLiteral("Home"), parent); });
}
