#pragma once

#include "blocs/splash/splash_cubit.h"
#include "core/apis.h"
#include "core/navigator.h"
#include "support/sim_process.h"
#include "support/test_app.h"

#include <QAbstractButton>
#include <QDir>
#include <QMainWindow>
#include <QScrollArea>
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

    // A widget of the screen on top (the screens below have fields of the same names).
    template <typename T> static T* find(const TestApp& app, const char* name)
    {
        return app.navigator()->top()->findChild<T*>(QLatin1String(name));
    }

    // Clicks a button of the screen on top, scrolled into view first (a click lands where the window
    // shows the button).
    static void click(const TestApp& app, const char* name)
    {
        auto* button = find<QAbstractButton>(app, name);
        if (!button)
            qFatal("no button %s", name);
        click(button);
    }

    static void click(QAbstractButton* button)
    {
        for (QWidget* w = button->parentWidget(); w; w = w->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
                scroll->ensureWidgetVisible(button);
                break;
            }
        QTest::mouseClick(button, Qt::LeftButton);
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
