/*
 * Builds one application run for a GUI test. It opens a local repository over the machine's
 * stores, builds an AppSession over that repository, and shows a MyApp as the central widget of a
 * fresh main window. The accessors reach the session objects, the root's navigator and the auth
 * state holder the root provides. waitForRoute and submitLogin drive the window the way a user
 * would.
 */
#include "support/test_app.h"

#include "app_session.h"
#include "blocs/auth/auth_cubit.h"
#include "core/navigator.h"
#include "core/provided_objects.h"
#include "my_app.h"
#include "repositories/local_repository.h"
#include "support/pending_requests.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

TestApp::TestApp(TestMachine& machine, QSize windowSize, const std::function<void(QMainWindow*)>& prepare)
    : m_local(std::make_unique<LocalRepository>(machine.preferences, machine.credentials))
{
    // The repository is opened to its end before AppSession is built over it.
    waitFor(m_local->open());
    m_session = std::make_unique<AppSession>(*m_local);
    m_window = std::make_unique<QMainWindow>();
    m_window->resize(windowSize);
    if (prepare)
        prepare(m_window.get());
    // setCentralWidget gives the window ownership of m_root, so m_root is deleted with the window
    // and is not held in a unique_ptr.
    m_root = new MyApp(*m_session);
    m_window->setCentralWidget(m_root);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        qWarning("the test window was not exposed");
}

TestApp::~TestApp()
{
    // Requests still out end first, while everything that waits on them is alive; then the root (it closes
    // its state holders), then the session objects it borrowed.
    endPendingRequests();
    // Resetting the window deletes the root first, while m_session, which the root was built over,
    // is still alive.
    m_window.reset();
    m_session.reset();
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
    return m_session->auth;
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
    // qFatal aborts the whole run, so a missing form stops everything instead of failing one
    // check.
    if (!emailField || !passwordField || !signIn)
        qFatal("the sign-in form is not showing");
    // Each field is cleared first so that keyClicks types into an empty field rather than
    // appending to earlier text.
    emailField->clear();
    QTest::keyClicks(emailField, email);
    passwordField->clear();
    QTest::keyClicks(passwordField, password);
    QTest::mouseClick(signIn, Qt::LeftButton);
}
