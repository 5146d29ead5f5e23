#include "my_app.h"

#include "app_session.h"
#include "blocs/auth/auth_cubit.h"
#include "blocs/auth/session_expiry.h"
#include "blocs/mailbox/mailbox_cubit.h"
#include "core/cursor_theme.h"
#include "core/navigator.h"
#include "core/provided_objects.h"
#include "repositories/local_repository.h"
#include "resources/window_icon.h"
#include "views/auth/forgot_password_screen.h"
#include "views/auth/login_screen.h"
#include "views/auth/signup_screen.h"
#include "views/home/home_screen.h"
#include "views/splash/splash_screen.h"
#include "widgets/app_style.h"
#include "widgets/combo_box_accessible.h"
#include "widgets/context_menu_key.h"
#include "widgets/html_renderer.h"

#include <QVBoxLayout>

MyApp::MyApp(AppSession& session, QWidget* parent)
    : QWidget(parent), m_provided(new ProvidedObjects(this)), m_navigator(new Navigator(this))
{
    setObjectName(QStringLiteral("myApp"));
    setWindowTitle(QStringLiteral("Tavri SMS"));
    // The look is set once here: the hand cursor over buttons, the brand style for every screen below.
    CursorTheme::install();
    // Shift+F10 opens context menus everywhere, as the Menu key does.
    ContextMenuKey::install();
    // Every drop-down is announced by its label.
    ComboBoxAccessible::installFactory();
    setStyleSheet(AppStyle::sheet());

    m_provided->provide(session.local);
    m_provided->provide(session.eventBus);
    m_provided->provide(session.service);
    m_provided->provide(session.auth);
    m_provided->provide(session.clients);
    m_provided->provide(session.campaigns);
    m_provided->provide(session.dashboard);
    m_provided->provide(session.templates);
    m_provided->provide(session.shortUrls);
    m_provided->provideLazy<AuthCubit>(
        [s = &session] { return std::make_unique<AuthCubit>(s->auth, s->local); },
        [](AuthCubit& cubit) { cubit.close(); });
    // The application-wide mailbox state holder, for whatever runs outside the mailbox screen (which makes
    // its own).
    m_provided->provideLazy<MailboxCubit>(
        [s = &session] { return std::make_unique<MailboxCubit>(s->service); },
        [](MailboxCubit& cubit) { cubit.close(); });

    // A session the service ended takes the user to sign-in, whatever screen or dialog is open.
    auto* expiry = new SessionExpiry(session.eventBus, *m_provided->find<AuthCubit>(), session.auth, this);
    m_provided->provide(*expiry);
    connect(expiry, &SessionExpiry::expired, this, [this] {
        HtmlRenderer::clearCache();
        m_navigator->pushNamedAndRemoveAll(QStringLiteral("/login"));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    defineRoutes();
    m_navigator->pushNamed(QStringLiteral("/"));
    // The window icon is no part of the splash screen or of the screen that follows it (sign-in or home): it
    // is drawn once that screen is on screen.
    connect(
        m_navigator, &Navigator::routeChanged, this, [this] { WindowIcon::setAfterFirstPaint(this); },
        Qt::SingleShotConnection);
}

void MyApp::defineRoutes()
{
    m_navigator->addRoute(QStringLiteral("/"), [](QWidget* parent) { return new SplashScreen(parent); });
    m_navigator->addRoute(QStringLiteral("/login"), [](QWidget* parent) { return new LoginScreen(parent); });
    m_navigator->addRoute(QStringLiteral("/signup"),
                          [](QWidget* parent) { return new SignupScreen(parent); });
    m_navigator->addRoute(QStringLiteral("/forgot-password"),
                          [](QWidget* parent) { return new ForgotPasswordScreen(parent); });
    m_navigator->addRoute(QStringLiteral("/home"), [](QWidget* parent) { return new HomeScreen(parent); });
}
