#include "support/test_app.h"

#include "blocs/auth/auth_cubit.h"
#include "core/navigator.h"
#include "core/provided_objects.h"
#include "my_app.h"
#include "repositories/auth_repository.h"
#include "repositories/campaign_repository.h"
#include "repositories/client_repository.h"
#include "repositories/dashboard_repository.h"
#include "repositories/local_repository.h"
#include "repositories/short_url_repository.h"
#include "repositories/template_repository.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

struct TestApp::Repositories
{
    explicit Repositories(LocalRepository& local)
        : auth(local), clients(auth), campaigns(auth), dashboard(auth), templates(auth), shortUrls(auth)
    {
    }
    AuthRepository auth;
    ClientRepository clients;
    CampaignRepository campaigns;
    DashboardRepository dashboard;
    TemplateRepository templates;
    ShortUrlRepository shortUrls;
};

TestApp::TestApp(TestMachine& machine, QSize windowSize)
    : m_local(std::make_unique<LocalRepository>(machine.preferences, machine.credentials))
{
    waitFor(m_local->open());
    m_repositories = std::make_unique<Repositories>(*m_local);
    m_window = std::make_unique<QMainWindow>();
    m_window->resize(windowSize);
    m_root = new MyApp(m_repositories->auth, m_repositories->clients, m_repositories->campaigns,
                       m_repositories->dashboard, m_repositories->templates, m_repositories->shortUrls);
    m_window->setCentralWidget(m_root);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        qWarning("the test window was not exposed");
}

TestApp::~TestApp()
{
    // The root goes first (it closes its state holders), then the repositories it borrowed.
    m_window.reset();
    m_repositories.reset();
}

QMainWindow* TestApp::window() const
{
    return m_window.get();
}

Navigator* TestApp::navigator() const
{
    return m_root->navigator();
}

AuthRepository& TestApp::authRepository() const
{
    return m_repositories->auth;
}

LocalRepository& TestApp::localRepository() const
{
    return *m_local;
}

AuthCubit& TestApp::authCubit() const
{
    return ProvidedObjects::of<AuthCubit>(m_root->navigator());
}

QString TestApp::route() const
{
    return navigator()->currentRoute();
}

bool TestApp::waitForRoute(const QString& route, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return navigator()->currentRoute() == route; }, timeoutMs);
}

void TestApp::submitLogin(const QString& email, const QString& password) const
{
    auto* emailField = m_window->findChild<QLineEdit*>(QStringLiteral("emailField"));
    auto* passwordField = m_window->findChild<QLineEdit*>(QStringLiteral("passwordField"));
    auto* signIn = m_window->findChild<QAbstractButton*>(QStringLiteral("signInButton"));
    if (!emailField || !passwordField || !signIn)
        qFatal("the sign-in form is not showing");
    emailField->clear();
    QTest::keyClicks(emailField, email);
    passwordField->clear();
    QTest::keyClicks(passwordField, password);
    QTest::mouseClick(signIn, Qt::LeftButton);
}
