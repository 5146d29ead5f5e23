#include "my_app.h"

#include "blocs/auth/auth_cubit.h"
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
#include "resources/bundled_image.h"
#include "views/auth/login_screen.h"
#include "views/common/placeholder_screen.h"
#include "views/home/home_screen.h"
#include "views/splash/splash_screen.h"
#include "widgets/app_style.h"

#include <QGuiApplication>
#include <QIcon>
#include <QVBoxLayout>

MyApp::MyApp(AuthRepository& authRepository, ClientRepository& clientRepository,
             CampaignRepository& campaignRepository, DashboardRepository& dashboardRepository,
             TemplateRepository& templateRepository, ShortUrlRepository& shortUrlRepository, QWidget* parent)
    : QWidget(parent), m_provided(new ProvidedObjects(this)), m_navigator(new Navigator(this))
{
    setObjectName(QStringLiteral("myApp"));
    setWindowTitle(QStringLiteral("Tavri SMS"));
    // The look is set once here: the hand cursor over buttons, the brand style for every screen below.
    CursorTheme::install();
    QGuiApplication::setWindowIcon(QIcon(BundledImage::path(QStringLiteral("app_icon"))));
    setStyleSheet(AppStyle::sheet());

    m_provided->provide(authRepository);
    m_provided->provide(authRepository.localRepository());
    m_provided->provide(clientRepository);
    m_provided->provide(campaignRepository);
    m_provided->provide(dashboardRepository);
    m_provided->provide(templateRepository);
    m_provided->provide(shortUrlRepository);
    m_provided->provideLazy<AuthCubit>(
        [&authRepository] { return std::make_unique<AuthCubit>(authRepository); },
        [](AuthCubit& cubit) { cubit.close(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    defineRoutes();
    m_navigator->pushNamed(QStringLiteral("/"));
}

void MyApp::defineRoutes()
{
    m_navigator->addRoute(QStringLiteral("/"), [](QWidget* parent) { return new SplashScreen(parent); });
    m_navigator->addRoute(QStringLiteral("/login"), [](QWidget* parent) { return new LoginScreen(parent); });
    m_navigator->addRoute(QStringLiteral("/signup"), [](QWidget* parent) {
        return new PlaceholderScreen(QStringLiteral("Sign up"), parent, true);
    });
    m_navigator->addRoute(QStringLiteral("/forgot-password"), [](QWidget* parent) {
        return new PlaceholderScreen(QStringLiteral("Password reset"), parent, true);
    });
    m_navigator->addRoute(QStringLiteral("/home"), [](QWidget* parent) { return new HomeScreen(parent); });
}
