#pragma once

#include "blocs/splash/splash_cubit.h"
#include "core/apis.h"
#include "core/navigator.h"
#include "support/sim_process.h"
#include "support/test_app.h"

#include <QDir>
#include <QMainWindow>
#include <QTest>
#include <QWidget>

#include <memory>

// The sign-up and password-reset screens' tests: the application against a private local service,
// started on the sign-in screen.
struct AuthFlowSession
{
    static void pointAt(const SimProcess& sim)
    {
        Apis::configure(sim.host(), QStringLiteral("http://"), sim.webAddress().toString());
        SplashCubit::setDelay(std::chrono::milliseconds(0));
    }

    // A fresh application run showing "/login" in a window of the given size.
    static std::unique_ptr<TestApp> start(TestMachine& machine, QSize size = QSize(1000, 800))
    {
        auto app = std::make_unique<TestApp>(machine, size);
        if (!app->waitForRoute(QStringLiteral("/login")))
            qWarning("the sign-in screen did not show");
        return app;
    }

    template <typename T> static T* find(const TestApp& app, const char* name)
    {
        return app.window()->findChild<T*>(QLatin1String(name));
    }

    // With TAVRI_SNAPSHOT_DIR set, writes what the window shows.
    static void snapshot(const TestApp& app, const QString& name)
    {
        const QString dir = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        QTest::qWait(50);
        app.window()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
};
