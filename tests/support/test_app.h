#pragma once

#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class AppSession;
class AuthCubit;
class AuthRepository;
class LocalRepository;
class MyApp;
class Navigator;
class QMainWindow;

// The session stores of one machine; they outlive the application runs (restarts) of a test.
struct TestMachine
{
    MemoryPreferencesStore preferences;
    FakeCredentialStore credentials;
};

// One run of the application for a GUI test: a fresh session store over the machine's stores, fresh
// session objects (AppSession), and a MyApp shown as the content of a main window. Point Apis at the service
// first.
class TestApp
{
public:
    // prepare runs on the window before the application is installed and shown (as the runner attaches the
    // window's memory).
    explicit TestApp(TestMachine& machine, QSize windowSize = QSize(1280, 800),
                     const std::function<void(QMainWindow*)>& prepare = {});
    ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    QMainWindow* window() const;
    MyApp* root() const { return m_root; }
    Navigator* navigator() const;
    AuthRepository& authRepository() const;
    LocalRepository& localRepository() const;
    AuthCubit& authCubit() const;
    QString route() const;

    // Waits for the route (QTRY-style; false on time-out).
    bool waitForRoute(const QString& route, int timeoutMs = 10000) const;
    // Fills in the sign-in form and submits it (the sign-in screen must be showing).
    void submitLogin(const QString& email, const QString& password) const;

private:
    std::unique_ptr<LocalRepository> m_local;
    std::unique_ptr<AppSession> m_session;
    std::unique_ptr<QMainWindow> m_window;
    MyApp* m_root = nullptr;
};
