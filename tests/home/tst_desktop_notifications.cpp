#include "blocs/notifications/notifications_cubit.h"
#include "blocs/splash/splash_cubit.h"
#include "core/apis.h"
#include "core/navigator.h"
#include "core/platform/desktop_notifier.h"
#include "core/platform/window_settings.h"
#include "support/sim_process.h"
#include "support/test_app.h"
#include "views/home/home_screen.h"
#include "views/mailbox/email_detail_dialog.h"
#include "views/profile/desktop_notifications_row.h"
#include "widgets/elided_label.h"
#include "widgets/toggle_switch.h"
#include "widgets/window_memory.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

// A stand-in for the desktop's notification service, on its own connection to the test's private bus.
class NotificationServiceStandIn : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // One recorded Notify call; actions holds the flat key/label list the notifier sent, such as
    // {"default", "Open"}.
    struct Received
    {
        QString summary;
        QString body;
        QStringList actions;
    };
    QList<Received> received;

public slots:
    // The arguments follow the notification spec's Notify order (app name, replaces id, icon,
    // summary, body, actions, hints, timeout); only summary, body and actions are kept.
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap&, int)
    {
        received.append({summary, body, actions});
        // The returned id is the call's 1-based position, so the first notification gets id 1, the
        // id the last test later passes to ActionInvoked.
        return uint(received.size());
    }

signals:
    // Emitted only by the tests themselves, standing in for the desktop reporting a click or a
    // close.
    void ActionInvoked(uint id, const QString& action);
    void NotificationClosed(uint id, uint reason);
};

// New items reach the desktop while the window is not active; a click raises the window and opens the item.
class TestDesktopNotifications : public QObject
{
    Q_OBJECT

    std::unique_ptr<NotificationServiceStandIn> m_standIn;
    // A connection of its own, so the service name is owned apart from the app's default session
    // connection.
    std::unique_ptr<QDBusConnection> m_standInBus;

    // Returns false if the connection fails, the object cannot be exported or the name cannot be
    // registered; the && chain stops at the first failure.
    bool ownName()
    {
        m_standIn = std::make_unique<NotificationServiceStandIn>();
        m_standInBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("standIn")));
        return m_standInBus->isConnected() &&
               m_standInBus->registerObject(QStringLiteral("/org/freedesktop/Notifications"), m_standIn.get(),
                                            QDBusConnection::ExportAllSlots |
                                                QDBusConnection::ExportAllSignals) &&
               m_standInBus->registerService(QStringLiteral("org.freedesktop.Notifications"));
    }
    void releaseName()
    {
        // Skips unregistering when ownName never ran in this test.
        if (m_standInBus) {
            // The name is given up before the connection goes, so the next test's ownName can
            // claim it again.
            m_standInBus->unregisterService(QStringLiteral("org.freedesktop.Notifications"));
            m_standInBus->unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("standIn"));
        m_standInBus.reset();
        m_standIn.reset();
    }

private slots:
    void initTestCase()
    {
        // Everything here needs a session bus; the project's test script supplies a private one.
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus (run under dbus-run-session, as scripts/test does)");
        SplashCubit::setDelay(0ms);
    }

    void cleanup() { releaseName(); }

    void textsArrivePlain()
    {
        QVERIFY(ownName());
        DesktopNotifier notifier;
        // Both texts carry markup: the summary must arrive as sent and the body HTML-escaped, so
        // the desktop shows the tags as text instead of rendering them.
        notifier.notify(QStringLiteral("New e-mail from <b>Mallory</b>"),
                        QStringLiteral("<img src=\"file:///dev/zero\"> & <a href=\"x\">more</a>"),
                        QStringLiteral("1"));
        // Delivery crosses the bus asynchronously, hence the retrying compare.
        QTRY_COMPARE(m_standIn->received.size(), 1);
        QCOMPARE(m_standIn->received[0].summary, QStringLiteral("New e-mail from <b>Mallory</b>"));
        QCOMPARE(m_standIn->received[0].body,
                 QStringLiteral("&lt;img src=&quot;file:///dev/zero&quot;&gt; &amp; &lt;a "
                                "href=&quot;x&quot;&gt;more&lt;/a&gt;"));
        QCOMPARE(m_standIn->received[0].actions, (QStringList{"default", "Open"}));
    }

    void theProfileSwitchTurnsThemOff()
    {
        // A throwaway settings file, so the switch starts from its default, which is on.
        QTemporaryDir dir;
        WindowSettings settings(dir.filePath(QStringLiteral("window.conf")));
        QVERIFY(settings.desktopNotifications());
        DesktopNotificationsRow row(settings, nullptr);
        // Name, action and state are checked through the same accessibility interface that
        // assistive technology uses.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(row.toggle());
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Desktop notifications"));
        QVERIFY(row.toggle()->isChecked());
        // Through assistive technology's "Toggle", as through a click.
        face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(!row.toggle()->isChecked());
        // A fresh WindowSettings on the same file reads off, so the change was written to the
        // file, not just held in memory.
        QVERIFY(!WindowSettings(dir.filePath(QStringLiteral("window.conf"))).desktopNotifications());
        QTest::mouseClick(row.toggle(), Qt::LeftButton);
        // The click turns it back on, seen through the settings object the row was given.
        QVERIFY(settings.desktopNotifications());
    }

    void withoutAServiceNothingFails()
    {
        // No ownName here, so no service owns the notifications name; the 200 ms wait lets any
        // reply or error come back before activated is checked.
        DesktopNotifier notifier;
        QSignalSpy activated(&notifier, &DesktopNotifier::activated);
        notifier.notify(QStringLiteral("Summary"), QStringLiteral("Body"), QStringLiteral("1"));
        QTest::qWait(200);
        QCOMPARE(activated.count(), 0);
    }

    void aNewItemInTheBackgroundReachesTheDesktopAndAClickOpensIt()
    {
        QVERIFY(ownName());
        SimProcess sim;
        QVERIFY2(sim.isRunning(), qPrintable(sim.output()));
        Apis::configure(sim.host(), QStringLiteral("http://"), sim.webAddress().toString());
        const SimProcess::Account account = sim.createAccount(SimProcess::Premium);
        QTemporaryDir dir;
        WindowSettings settings(dir.filePath(QStringLiteral("window.conf")));
        TestMachine machine;
        TestApp app(machine, QSize(1280, 800),
                    [&settings](QMainWindow* w) { WindowMemory::attach(w, settings); });
        QVERIFY(app.waitForRoute(QStringLiteral("/login")));
        app.submitLogin(account.email, QString::fromLatin1(SimProcess::kPassword));
        QVERIFY(app.waitForRoute(QStringLiteral("/home")));
        auto* home = qobject_cast<HomeScreen*>(app.navigator()->top());
        auto* cubit = home->findChild<NotificationsCubit*>();
        QTest::qWait(300); // the first poll

        // Another window is active.
        QWidget other;
        // Activating another window leaves the app's window inactive, the case in which
        // notifications are sent.
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));

        // Asks the simulator to deliver one new e-mail to the account; true only on HTTP 200.
        const auto inbound = [&] {
            return sim.request("POST", QStringLiteral("/__control/inbound"),
                               QJsonObject{{"kind", "email"}, {"user_id", account.id}})
                       .status == 200;
        };
        QVERIFY(inbound());
        cubit->poll();
        QTRY_COMPARE(m_standIn->received.size(), 1);
        QVERIFY(m_standIn->received[0].summary.startsWith(QStringLiteral("New e-mail from ")));

        const NotificationItem first = cubit->state().items.value(0);
        const QString subject = first.text;
        emit m_standIn->ActionInvoked(1, QStringLiteral("default"));
        QTRY_COMPARE(QString::fromLatin1(home->content()->metaObject()->className()),
                     QStringLiteral("MailboxScreen"));
        // The app's window is active, or the e-mail's detail over it.
        const auto appIsActive = [&] {
            // Walks up from the active window, so a dialog parented under the app's window counts
            // as the app being active.
            for (QWidget* w = QApplication::activeWindow(); w; w = w->parentWidget())
                if (w == app.window())
                    return true;
            return false;
        };
        QTRY_VERIFY(appIsActive());
        // The e-mail itself is open.
        EmailDetailDialog* detail = nullptr;
        QTRY_VERIFY((detail = home->findChild<EmailDetailDialog*>()) && detail->isVisible());
        QCOMPARE(detail->findChild<ElidedLabel*>(QStringLiteral("emailSubject"))->fullText(), subject);
        detail->close();

        // Switched off on the profile page: nothing more reaches the desktop.
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // The same object WindowMemory was attached to, so the running app sees the switch.
        settings.setDesktopNotifications(false);
        QVERIFY(inbound());
        cubit->poll();
        // The opened e-mail was marked read: only the new one is listed.
        QTRY_VERIFY(cubit->state().items.size() == 1 && cubit->state().items[0].id != first.id);
        // Gives a late notification time to arrive before asserting the count is still 1.
        QTest::qWait(200);
        QCOMPARE(m_standIn->received.size(), 1);
    }
};

QTEST_MAIN(TestDesktopNotifications)
#include "tst_desktop_notifications.moc"
