/*
 * Drives the signed-in home shell against a simulated service to check the notifications bell.
 * Before each test, init creates a new premium account with one registered device and signs in to
 * it, and cleanup drops the app and clears any simulated faults. A test asks the simulator's
 * control endpoint for inbound e-mail or SMS, calls poll on the NotificationsCubit found under the
 * HomeScreen, then opens the bell's NotificationsMenu by mouse or keyboard and checks which
 * screen, dialog or message the chosen entry leads to. The Apis are configured in initTestCase,
 * before any TestApp is built in init.
 */
#include "blocs/gateway/gateway_cubit.h"
#include "blocs/home/home_cubit.h"
#include "blocs/mailbox/mailbox_cubit.h"
#include "blocs/notifications/notifications_cubit.h"
#include "blocs/splash/splash_cubit.h"
#include "core/apis.h"
#include "core/navigator.h"
#include "core/provided_objects.h"
#include "support/sim_process.h"
#include "support/test_app.h"
#include "views/gateway/gateway_dashboard_screen.h"
#include "views/home/home_screen.h"
#include "views/home/notifications_menu.h"
#include "views/mailbox/email_detail_dialog.h"
#include "views/mailbox/mailbox_screen.h"
#include "widgets/elided_label.h"
#include "widgets/message_bar.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {
// With TAVRI_SNAPSHOT_DIR set, the test also writes what it shows.
void saveSnapshot(QWidget* widget, const QString& name)
{
    QTest::qWait(50); // the layouts settle first
    // The wait runs even when no directory is set, so a run that writes snapshots has the same
    // timing as one that does not.
    const QString dir = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR");
    if (!dir.isEmpty())
        widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
} // namespace

// The bell counts what came in since the user last looked (unread inbox e-mail, SMS received by their
// devices), lists it newest first and opens where each item is read; polling backs off while the service
// fails.
class TestNotificationsBell : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> m_sim;
    std::unique_ptr<TestMachine> m_machine;
    std::unique_ptr<TestApp> m_app;
    // Replaced in init for every test and every data row. Its id is sent with each inbound
    // request, and its token authorizes the direct requests to the service, so one test's items
    // never reach another test's bell.
    SimProcess::Account m_account;
    // Set again in init after each sign-in, and read only between init and cleanup.
    HomeScreen* m_home = nullptr;

    // Looked up on every call rather than cached. It yields the first NotificationsCubit under the
    // home shell; init verifies that one exists.
    NotificationsCubit* cubit() const { return m_home->findChild<NotificationsCubit*>(); }
    QToolButton* bell() const
    {
        // Found by object name. Its text is the count of new items, and it is empty once
        // everything has been looked at.
        return m_home->findChild<QToolButton*>(QStringLiteral("notificationsButton"));
    }
    bool inbound(const char* kind)
    {
        // Asks the simulator for one incoming item of this kind for the current account. The
        // result is true only on HTTP 200. The kinds used here are "email" and "sms".
        const QJsonObject body{{"kind", QString::fromLatin1(kind)}, {"user_id", m_account.id}};
        return m_sim->request("POST", QStringLiteral("/__control/inbound"), body).status == 200;
    }
    QMenu* openMenu() const
    {
        // The panel is a top-level popup, so it is searched for among the application's top-level
        // widgets, not under the home shell. Only a visible NotificationsMenu counts, so one that
        // has been closed is ignored.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<NotificationsMenu*>(widget); menu && menu->isVisible())
                return menu;
        return nullptr;
    }

    // The first item of that kind the bell lists once the service has it.
    NotificationItem newItem(NotificationItem::Kind kind) const
    {
        // Starts a fetch now; the wait below then watches the cubit's state until the item
        // appears.
        cubit()->poll();
        // Yields the first item of the kind in the cubit's list order, or else a default item with
        // only its kind set.
        const auto find = [&] {
            for (const NotificationItem& item : cubit()->state().items)
                if (item.kind == kind)
                    return item;
            NotificationItem none;
            none.kind = kind;
            return none;
        };
        if (!QTest::qWaitFor([&] { return find().id != 0; }, 5000))
            qWarning("no new item of that kind");
        return find();
    }
    // Opens the bell's panel and chooses the entry of item there, after run (which may remove the item on
    // the service while the panel is open).
    bool chooseInPanel(const NotificationItem& item, const std::function<void()>& run = {})
    {
        QTest::mouseClick(bell(), Qt::LeftButton);
        QMenu* menu = nullptr;
        // The lambda stores the found panel in menu as it polls, for up to 5000 ms.
        if (!QTest::qWaitFor([&] { return (menu = openMenu()) != nullptr; }, 5000))
            return false;
        // Runs after the panel is shown but before an entry is chosen. This lets a test delete the
        // item on the service while the panel still lists it.
        if (run)
            run();
        for (QAction* action : menu->actions()) {
            // The texts are compared as they are and then with every '&' removed from both. A side
            // that doubles its ampersands as mnemonic escapes still matches: "A && B" and "A & B"
            // both become "A  B".
            if (action->text() == NotificationsMenu::entryText(item) ||
                action->text().remove(QLatin1Char('&')) ==
                    NotificationsMenu::entryText(item).remove(QLatin1Char('&'))) {
                // Making the entry active and pressing Return chooses it the way a keyboard user
                // would.
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return true;
            }
        }
        // When no entry matches, the panel is closed so it does not stay open into the test's next
        // step.
        menu->close();
        return false;
    }
    EmailDetailDialog* shownDetail() const
    {
        // Only a visible dialog counts, so a hidden one left under the home shell does not.
        for (auto* dialog : m_home->findChildren<EmailDetailDialog*>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }
    QString topClass() const
    {
        // Names the navigator's top route, which is "MessagesScreen" when a device log has been
        // pushed over the shell. contentClass names what the shell shows inside itself.
        return QString::fromLatin1(m_app->navigator()->top()->metaObject()->className());
    }
    QString contentClass() const { return QString::fromLatin1(m_home->content()->metaObject()->className()); }

private slots:
    void initTestCase()
    {
        // Started without a seed; every account the tests use is created by init.
        m_sim = std::make_unique<SimProcess>();
        QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
        Apis::configure(m_sim->host(), QStringLiteral("http://"), m_sim->webAddress().toString());
        SplashCubit::setDelay(0ms);
    }

    void init()
    {
        m_machine = std::make_unique<TestMachine>();
        // A new account per test keeps the counts exact. For example, the three items expected in
        // the first test are only the three it asks for.
        m_account = m_sim->createAccount(SimProcess::Premium);
        const QJsonObject device{{"name", "Shop phone"}};
        // This is the only device the account has at first; anEntryAlreadyShownOpensItToo relies
        // on the service listing exactly one.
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
        // QTRY_COMPARE is needed because the poll's answer arrives later; the three items are two
        // e-mails and one SMS.
        QTRY_COMPARE(cubit()->state().items.size(), 3);
        QCOMPARE(bell()->text(), QStringLiteral("3"));
        // Screen readers get the count in words along with the bell's name.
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
        // The kind is read before the entry is chosen, because choosing marks everything as looked
        // at and the list then empties.
        const bool firstIsEmail = items.first().kind == NotificationItem::Kind::email;
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!openMenu());
        QTRY_COMPARE(QString::fromLatin1(m_home->content()->metaObject()->className()),
                     firstIsEmail ? QStringLiteral("MailboxScreen")
                                  : QStringLiteral("GatewayDashboardScreen"));
        // Looked at: nothing is new until something else comes in.
        QCOMPARE(bell()->text(), QString());
        cubit()->poll();
        // A fixed wait is used here because QTRY_COMPARE against 0 would pass at once, before the
        // poll's answer could add anything back.
        QTest::qWait(300);
        QCOMPARE(cubit()->state().items.size(), 0);
        QVERIFY(inbound("email"));
        cubit()->poll();
        QTRY_COMPARE(bell()->text(), QStringLiteral("1"));
    }

    void aChosenItemOpensIt_data()
    {
        QTest::addColumn<bool>("email");
        QTest::newRow("e-mail") << true;
        QTest::newRow("SMS") << false;
    }

    // An e-mail opens its detail over the mailbox, an SMS the log of the device that received it.
    void aChosenItemOpensIt()
    {
        QFETCH(bool, email);
        // With two devices, the check below that the title ends with " on " and the opened log's
        // device name shows that the log belongs to the item's device.
        const QJsonObject second{{"name", "Desk phone"}};
        QCOMPARE(
            m_sim->request("POST", QStringLiteral("v1/gateway/devices/register"), second, m_account.token)
                .status,
            200);
        QVERIFY(inbound(email ? "email" : "sms"));
        const NotificationItem item =
            newItem(email ? NotificationItem::Kind::email : NotificationItem::Kind::sms);
        QVERIFY(item.id != 0);
        QVERIFY(chooseInPanel(item));
        if (email) {
            EmailDetailDialog* dialog = nullptr;
            QTRY_VERIFY((dialog = shownDetail()));
            QCOMPARE(contentClass(), QStringLiteral("MailboxScreen"));
            auto* subject = dialog->findChild<ElidedLabel*>(QStringLiteral("emailSubject"));
            QVERIFY(subject);
            QCOMPARE(subject->fullText(), item.text);
            saveSnapshot(dialog, QStringLiteral("notification_opened_email"));
        } else {
            QTRY_COMPARE(topClass(), QStringLiteral("MessagesScreen"));
            QCOMPARE(contentClass(), QStringLiteral("GatewayDashboardScreen"));
            auto* name = m_app->navigator()->top()->findChild<QLabel*>(QStringLiteral("deviceName"));
            QVERIFY(name);
            QVERIFY2(item.title.endsWith(QStringLiteral(" on ") + name->text()),
                     qPrintable(item.title + QStringLiteral(" / ") + name->text()));
            saveSnapshot(m_app->window(), QStringLiteral("notification_opened_device_log"));
        }
    }

    // New mail can push an unread e-mail off the inbox's first page: it is found among the unread.
    void anOlderUnreadEmailIsFoundAmongTheUnread()
    {
        QVERIFY(inbound("email"));
        const NotificationItem target = newItem(NotificationItem::Kind::email);
        QVERIFY(target.id != 0);
        // These twenty make 21 unread e-mails. The first unread page then holds 20, and the target
        // is checked to be absent from it. Those 20 are marked read, which leaves the target the
        // only unread e-mail, on a page the inbox had not shown first.
        for (int i = 0; i < 20; ++i)
            QVERIFY(inbound("email"));
        const auto page = m_sim->request("GET", QStringLiteral("received-emails?page=1&is_read=false"), {},
                                         m_account.token);
        QCOMPARE(page.status, 200);
        const QJsonArray emails =
            page.object().value(QStringLiteral("data")).toObject().value(QStringLiteral("data")).toArray();
        QCOMPARE(emails.size(), 20);
        for (const QJsonValue& email : emails) {
            const qint64 id = email.toObject().value(QStringLiteral("id")).toInteger();
            QVERIFY(id != target.id);
            QCOMPARE(m_sim
                         ->request("PATCH", QStringLiteral("received-emails/%1/read").arg(id), QJsonObject{},
                                   m_account.token)
                         .status,
                     200);
        }
        QVERIFY(chooseInPanel(target));
        EmailDetailDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = shownDetail()));
        QCOMPARE(dialog->findChild<ElidedLabel*>(QStringLiteral("emailSubject"))->fullText(), target.text);
    }

    void anEntryAlreadyShownOpensItToo_data()
    {
        QTest::addColumn<bool>("email");
        QTest::newRow("mailbox showing the sent e-mails") << true;
        QTest::newRow("gateway with a list from before") << false;
    }

    // The shown screen is kept: the mailbox goes back to the inbox, the gateway reads its devices again.
    void anEntryAlreadyShownOpensItToo()
    {
        QFETCH(bool, email);
        // The home tab is switched through the HomeCubit, so the entry's screen is already shown
        // before the item is chosen.
        ProvidedObjects::of<HomeCubit>(m_home->content())
            .updateTab(email ? HomeScreenType::mailbox : HomeScreenType::gateway);
        QWidget* shown = m_home->content();
        if (auto* mailbox = qobject_cast<MailboxScreen*>(shown)) {
            QTRY_VERIFY(std::holds_alternative<MailboxLoaded>(mailbox->cubit().state()));
            // The mailbox is moved to sent e-mails, so choosing the item must bring it back to the
            // inbox.
            mailbox->cubit().loadSentEmails();
            QTRY_VERIFY(std::holds_alternative<MailboxLoaded>(mailbox->cubit().state()));
            QVERIFY(mailbox->cubit().query().sent);
            QVERIFY(inbound("email"));
        } else {
            auto* gateway = qobject_cast<GatewayDashboardScreen*>(shown);
            QVERIFY(gateway);
            QTRY_VERIFY(std::holds_alternative<GatewayLoaded>(gateway->cubit().state()));
            // The only active device is one the shown list does not have.
            const auto devices =
                m_sim->request("GET", QStringLiteral("v1/gateway/devices"), {}, m_account.token);
            QCOMPARE(devices.status, 200);
            // The list is fetched before the second device is registered, so the loop below
            // deletes only the original device. The new device is then the only active one.
            QCOMPARE(devices.array().size(), 1);
            const QJsonObject second{{"name", "Desk phone"}};
            QCOMPARE(
                m_sim->request("POST", QStringLiteral("v1/gateway/devices/register"), second, m_account.token)
                    .status,
                200);
            for (const QJsonValue& device : devices.array())
                QCOMPARE(m_sim
                             ->request("DELETE",
                                       QStringLiteral("v1/gateway/devices/%1")
                                           .arg(device.toObject().value(QStringLiteral("id")).toInteger()),
                                       {}, m_account.token)
                             .status,
                         200);
            QVERIFY(inbound("sms"));
        }
        const NotificationItem item =
            newItem(email ? NotificationItem::Kind::email : NotificationItem::Kind::sms);
        QVERIFY(item.id != 0);
        QVERIFY(chooseInPanel(item));
        if (email) {
            EmailDetailDialog* dialog = nullptr;
            QTRY_VERIFY((dialog = shownDetail()));
            QCOMPARE(dialog->findChild<ElidedLabel*>(QStringLiteral("emailSubject"))->fullText(), item.text);
        } else {
            QTRY_COMPARE(topClass(), QStringLiteral("MessagesScreen"));
            QCOMPARE(m_app->navigator()->top()->findChild<QLabel*>(QStringLiteral("deviceName"))->text(),
                     QStringLiteral("Desk phone"));
        }
        // The same widget is still shown: the screen was kept, not rebuilt.
        QCOMPARE(m_home->content(), shown);
    }

    void aGoneItemShowsTheEntry_data()
    {
        QTest::addColumn<bool>("email");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("message");
        QTest::newRow("deleted e-mail") << true << "MailboxScreen"
                                        << "This email is no longer available";
        QTest::newRow("deleted device") << false << "GatewayDashboardScreen"
                                        << "This device is no longer available";
    }

    void aGoneItemShowsTheEntry()
    {
        QFETCH(bool, email);
        QFETCH(QString, entry);
        QFETCH(QString, message);
        QVERIFY(inbound(email ? "email" : "sms"));
        const NotificationItem item =
            newItem(email ? NotificationItem::Kind::email : NotificationItem::Kind::sms);
        QVERIFY(item.id != 0);
        QVERIFY(chooseInPanel(item, [&] {
            const QString path = email ? QStringLiteral("received-emails/%1").arg(item.id)
                                       : QStringLiteral("v1/gateway/devices/%1").arg(item.id);
            QCOMPARE(m_sim->request("DELETE", path, {}, m_account.token).status, 200);
        }));
        // After a deletion, the shell falls back to the entry's screen and shows a message.
        // Nothing is pushed over it, and no detail dialog opens.
        QTRY_COMPARE(contentClass(), entry);
        QTRY_VERIFY(MessageBar::current(m_home));
        QCOMPARE(MessageBar::current(m_home)->text(), message);
        QCOMPARE(topClass(), QStringLiteral("HomeScreen"));
        QVERIFY(!shownDetail());
    }

    void anEmptyPanelSaysSo()
    {
        QTest::mouseClick(bell(), Qt::LeftButton);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = openMenu()));
        // The fresh account has no inbound items, so the panel holds one disabled placeholder
        // entry.
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("No new notifications"));
        QVERIFY(!menu->actions().first()->isEnabled());
        menu->close();
    }

    void pollingBacksOffWhileTheServiceFails()
    {
        // The next two responses for received-emails paths fail with an HTML 500.
        QVERIFY(
            m_sim->setFault(QJsonObject{{"path", "received-emails*"}, {"kind", "html500"}, {"times", 2}}));
        cubit()->poll();
        // Each failed poll doubles the delay: kPollMs becomes 2x after the first failure and 4x
        // after the second. The third poll succeeds because both faults are used up, so the delay
        // returns to kPollMs and failing clears.
        QTRY_COMPARE(cubit()->nextDelayMs(), 2 * NotificationsCubit::kPollMs);
        QVERIFY(cubit()->state().failing);
        cubit()->poll();
        QTRY_COMPARE(cubit()->nextDelayMs(), 4 * NotificationsCubit::kPollMs);
        cubit()->poll();
        QTRY_COMPARE(cubit()->nextDelayMs(), NotificationsCubit::kPollMs);
        QVERIFY(!cubit()->state().failing);
    }
};

// QTEST_MAIN provides main, creates the application object and runs every private slot as a test.
QTEST_MAIN(TestNotificationsBell)
#include "tst_notifications_bell.moc"
