#include "blocs/notifications/notifications_cubit.h"
#include "blocs/splash/splash_cubit.h"
#include "core/apis.h"
#include "core/navigator.h"
#include "support/sim_process.h"
#include "support/test_app.h"
#include "views/home/home_screen.h"
#include "views/home/notifications_menu.h"

#include <QAccessible>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using namespace std::chrono_literals;

// The bell counts what came in since the user last looked (unread inbox e-mail, SMS received by their
// devices), lists it newest first and opens where each item is read; polling backs off while the service
// fails.
class TestNotificationsBell : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> m_sim;
    std::unique_ptr<TestMachine> m_machine;
    std::unique_ptr<TestApp> m_app;
    SimProcess::Account m_account;
    HomeScreen* m_home = nullptr;

    NotificationsCubit* cubit() const { return m_home->findChild<NotificationsCubit*>(); }
    QToolButton* bell() const
    {
        return m_home->findChild<QToolButton*>(QStringLiteral("notificationsButton"));
    }
    bool inbound(const char* kind)
    {
        const QJsonObject body{{"kind", QString::fromLatin1(kind)}, {"user_id", m_account.id}};
        return m_sim->request("POST", QStringLiteral("/__control/inbound"), body).status == 200;
    }
    QMenu* openMenu() const
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<NotificationsMenu*>(widget); menu && menu->isVisible())
                return menu;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<SimProcess>();
        QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
        Apis::configure(m_sim->host(), QStringLiteral("http://"), m_sim->webAddress().toString());
        SplashCubit::setDelay(0ms);
    }

    void init()
    {
        m_machine = std::make_unique<TestMachine>();
        m_account = m_sim->createAccount(SimProcess::Premium);
        const QJsonObject device{{"name", "Shop phone"}};
        QCOMPARE(
            m_sim->request("POST", QStringLiteral("v1/gateway/devices/register"), device, m_account.token)
                .status,
            200);
        m_app = std::make_unique<TestApp>(*m_machine);
        QVERIFY(m_app->waitForRoute(QStringLiteral("/login")));
        m_app->submitLogin(m_account.email, QString::fromLatin1(SimProcess::kPassword));
        QVERIFY(m_app->waitForRoute(QStringLiteral("/home")));
        m_home = qobject_cast<HomeScreen*>(m_app->navigator()->top());
        QVERIFY(m_home && cubit());
        QTest::qWait(300); // the first poll
    }

    void cleanup()
    {
        m_app.reset();
        m_machine.reset();
        m_sim->resetFaults();
    }

    void theBellCountsAndListsWhatIsNew()
    {
        QVERIFY(inbound("email"));
        QVERIFY(inbound("sms"));
        QVERIFY(inbound("email"));
        cubit()->poll();
        QTRY_COMPARE(cubit()->state().items.size(), 3);
        QCOMPARE(bell()->text(), QStringLiteral("3"));
        QCOMPARE(QAccessible::queryAccessibleInterface(bell())->text(QAccessible::Name),
                 QStringLiteral("Notifications, 3 new"));
        const QList<NotificationItem> items = cubit()->state().items;
        for (qsizetype i = 1; i < items.size(); ++i)
            QVERIFY(items[i - 1].atMicros >= items[i].atMicros); // newest first
        QCOMPARE(
            std::count_if(items.begin(), items.end(),
                          [](const NotificationItem& i) { return i.kind == NotificationItem::Kind::sms; }),
            1);

        // The panel opens from the keyboard too, one entry per item, the first one current.
        bell()->setFocus();
        QTest::keyClick(bell(), Qt::Key_Space);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = openMenu()));
        QCOMPARE(menu->actions().size(), 3);
        QCOMPARE(menu->actions().first()->text().remove(QLatin1Char('&')),
                 NotificationsMenu::entryText(items.first()).remove(QLatin1Char('&')));
        const bool firstIsEmail = items.first().kind == NotificationItem::Kind::email;
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!openMenu());
        QTRY_COMPARE(QString::fromLatin1(m_home->content()->metaObject()->className()),
                     firstIsEmail ? QStringLiteral("MailboxScreen")
                                  : QStringLiteral("GatewayDashboardScreen"));
        // Looked at: nothing is new until something else comes in.
        QCOMPARE(bell()->text(), QString());
        cubit()->poll();
        QTest::qWait(300);
        QCOMPARE(cubit()->state().items.size(), 0);
        QVERIFY(inbound("email"));
        cubit()->poll();
        QTRY_COMPARE(bell()->text(), QStringLiteral("1"));
    }

    void anEmptyPanelSaysSo()
    {
        QTest::mouseClick(bell(), Qt::LeftButton);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = openMenu()));
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("No new notifications"));
        QVERIFY(!menu->actions().first()->isEnabled());
        menu->close();
    }

    void pollingBacksOffWhileTheServiceFails()
    {
        QVERIFY(
            m_sim->setFault(QJsonObject{{"path", "received-emails*"}, {"kind", "html500"}, {"times", 2}}));
        cubit()->poll();
        QTRY_COMPARE(cubit()->nextDelayMs(), 2 * NotificationsCubit::kPollMs);
        QVERIFY(cubit()->state().failing);
        cubit()->poll();
        QTRY_COMPARE(cubit()->nextDelayMs(), 4 * NotificationsCubit::kPollMs);
        cubit()->poll();
        QTRY_COMPARE(cubit()->nextDelayMs(), NotificationsCubit::kPollMs);
        QVERIFY(!cubit()->state().failing);
    }
};

QTEST_MAIN(TestNotificationsBell)
#include "tst_notifications_bell.moc"
