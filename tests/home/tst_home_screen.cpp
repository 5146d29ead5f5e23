/*
 * Drives the home shell after a real sign-in against a simulator process started once for the
 * whole run. Each test gets a fresh TestMachine from init and signs in a new account through
 * signIn, which builds a new TestApp and returns the HomeScreen at the top of the navigator, or
 * null if a route never appears. Menus are read through the fixed sidebar or, in the narrow
 * layout, the drawer's own sidebar, using the namespace helpers that keep the entries' order. The
 * tests cover each role's menu and top bar, that every entry replaces the screen with one of its
 * class, that labels fit at several window sizes, the narrow layout's side panel and the avatar's
 * photo loading.
 */
#include "blocs/home/home_cubit.h"
#include "blocs/splash/splash_cubit.h"
#include "core/apis.h"
#include "core/navigator.h"
#include "core/provided_objects.h"
#include "support/accessibility_audit.h"
#include "support/sim_process.h"
#include "support/state_recorder.h"
#include "support/test_app.h"
#include "support/test_http_server.h"
#include "views/home/home_drawer.h"
#include "views/home/home_screen.h"
#include "views/home/home_sidebar.h"
#include "views/home/menu_item.h"
#include "widgets/avatar_button.h"
#include "widgets/elided_label.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QScrollArea>
#include <QTest>

using namespace std::chrono_literals;

namespace {
// The business menu in display order; the premium business row expects the same list.
const QStringList kBusinessMenu{"Dashboard", "Devices",    "Messages", "Clients",      "Templates",
                                "Campaigns", "Short URLs", "Mailbox",  "API Settings", "My Account"};
// The administrator's menu has no Messages, Clients or My Account, and ends with two entries of
// its own.
const QStringList kAdministratorMenu{"Dashboard",    "Devices",         "Templates",
                                     "Campaigns",    "Short URLs",      "Mailbox",
                                     "API Settings", "Plan Management", "Customers"};

// Entry texts in the sidebar's order.
QStringList labels(const HomeSidebar* sidebar)
{
    QStringList out;
    for (const MenuItem* item : sidebar->entries())
        out.append(item->text());
    return out;
}

// One entry after an entry is chosen; empty while the profile page is shown.
QStringList selectedLabels(const HomeSidebar* sidebar)
{
    QStringList out;
    for (const MenuItem* item : sidebar->entries())
        if (item->isSelected())
            out.append(item->text());
    return out;
}

// Null when no entry has this text, so callers check the result before clicking.
MenuItem* entry(const HomeSidebar* sidebar, const QString& label)
{
    for (MenuItem* item : sidebar->entries())
        if (item->text() == label)
            return item;
    return nullptr;
}
} // namespace

// The home shell after a real sign-in against a local service: each role's menu, every entry's screen.
class TestHomeScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> m_sim;
    std::unique_ptr<TestMachine> m_machine;
    std::unique_ptr<TestApp> m_app;

    // Signs in with a new account of these kinds and returns the home shell.
    HomeScreen* signIn(SimProcess::AccountFlags flags, SimProcess::Account* account = nullptr)
    {
        const SimProcess::Account created = m_sim->createAccount(flags);
        if (account)
            *account = created;
        // Each call builds a new TestApp on the current machine; the app starts at the login
        // route.
        m_app = std::make_unique<TestApp>(*m_machine);
        // Null on a route that never appears, which the calling test turns into a failure with
        // QVERIFY(home).
        if (!m_app->waitForRoute(QStringLiteral("/login")))
            return nullptr;
        m_app->submitLogin(created.email, QString::fromLatin1(SimProcess::kPassword));
        if (!m_app->waitForRoute(QStringLiteral("/home")))
            return nullptr;
        return qobject_cast<HomeScreen*>(m_app->navigator()->top());
    }
    HomeSidebar* fixedSidebar(HomeScreen* home) const
    {
        // Direct children only, so a HomeSidebar nested deeper, such as the drawer's, is not
        // returned.
        return home->findChild<HomeSidebar*>(QStringLiteral("homeSidebar"), Qt::FindDirectChildrenOnly);
    }
    // The cubit is provided to the content widget, so it is looked up from there.
    HomeCubit& homeCubit(HomeScreen* home) const { return ProvidedObjects::of<HomeCubit>(home->content()); }

private slots:
    void initTestCase()
    {
        // One simulator serves every test; each test signs in with an account of its own.
        m_sim = std::make_unique<SimProcess>();
        QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
        Apis::configure(m_sim->host(), QStringLiteral("http://"), m_sim->webAddress().toString());
        SplashCubit::setDelay(0ms);
    }

    void init() { m_machine = std::make_unique<TestMachine>(); }

    void cleanup()
    {
        // The app goes before the machine it was built on.
        m_app.reset();
        m_machine.reset();
    }

    void signInShowsTheMenuAndTopBarOfTheUser_data()
    {
        // Flags travel as int and are cast back to SimProcess::AccountFlags in the test.
        QTest::addColumn<int>("flags");
        QTest::addColumn<QStringList>("menu");
        QTest::newRow("business") << 0 << kBusinessMenu;
        QTest::newRow("premium business") << int(SimProcess::Premium) << kBusinessMenu;
        QTest::newRow("administrator") << int(SimProcess::Admin) << kAdministratorMenu;
    }

    void signInShowsTheMenuAndTopBarOfTheUser()
    {
        QFETCH(int, flags);
        QFETCH(QStringList, menu);
        SimProcess::Account account;
        HomeScreen* home = signIn(SimProcess::AccountFlags(flags), &account);
        QVERIFY(home);
        // The default window is wide enough for the fixed sidebar.
        QVERIFY(home->isWideLayout());
        QCOMPARE(labels(fixedSidebar(home)), menu);
        QCOMPARE(selectedLabels(fixedSidebar(home)), QStringList{QStringLiteral("Dashboard")});

        const QString name = account.user.value(QStringLiteral("name")).toString();
        auto* nameLabel = home->findChild<ElidedLabel*>(QStringLiteral("userName"));
        QVERIFY(nameLabel);
        QCOMPARE(nameLabel->fullText(), name);
        // In the narrowest window a long name is cut with "…", never clipped mid-letter.
        home->window()->resize(480, home->window()->height());
        QTRY_VERIFY(nameLabel->text() == name || nameLabel->text().endsWith(QChar(0x2026)));
        QVERIFY(nameLabel->fontMetrics().horizontalAdvance(nameLabel->text()) <=
                nameLabel->contentsRect().width());
        // The badge follows the account's is_premium field, and that field must be set for premium
        // rows.
        const bool premium = account.user.value(QStringLiteral("is_premium")).toBool();
        if (flags & SimProcess::Premium)
            QVERIFY(premium);
        QCOMPARE(home->findChild<QLabel*>(QStringLiteral("planBadge"))->text(),
                 premium ? QStringLiteral("PREMIUM") : QStringLiteral("FREE"));
        // The avatar shows the uppercased first character of the name: a name starting with "b"
        // shows "B".
        QCOMPARE(home->findChild<AvatarButton*>()->letter(), name.left(1).toUpper());
        // Every control in the window must carry an accessible name; a failure lists the unnamed
        // ones.
        const QStringList unnamed = controlsWithoutAccessibleName(m_app->window());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
    }

    void selectionsBuildTheirScreensAfresh()
    {
        HomeScreen* home = signIn({});
        QVERIFY(home);
        HomeSidebar* sidebar = fixedSidebar(home);
        // Attached after sign-in, so only the two clicks below are recorded.
        StateRecorder<HomeState> recorder(homeCubit(home));
        // A QPointer turns null when its widget is deleted, which shows a screen was torn down
        // rather than hidden.
        QPointer<QWidget> dashboard = home->content();

        QTest::mouseClick(entry(sidebar, QStringLiteral("Clients")), Qt::LeftButton);
        QCOMPARE(selectedLabels(sidebar), QStringList{QStringLiteral("Clients")});
        QPointer<QWidget> clients = home->content();
        QVERIFY(clients != dashboard);
        // Retried, since the deletion may happen later in the event loop.
        QTRY_VERIFY(!dashboard); // the old screen is gone

        // The avatar selects the profile page; no menu entry is highlighted then.
        QTest::mouseClick(home->findChild<AvatarButton*>(), Qt::LeftButton);
        QVERIFY(selectedLabels(sidebar).isEmpty());
        QTRY_VERIFY(!clients);
        const QList<HomeState> expected{HomeTabChanged{HomeScreenType::clients},
                                        HomeTabChanged{HomeScreenType::profile}};
        QCOMPARE(recorder.states, expected);
    }

    void everyEntryShowsItsScreen_data()
    {
        // Each role's menu, entry by entry, with the class of the screen the entry must show.
        QTest::addColumn<int>("flags");
        QTest::addColumn<QStringList>("walk"); // "label=Class"
        // Dashboard comes last because the shell starts on it, so every step moves from a
        // different screen.
        QTest::newRow("business") << 0
                                  << QStringList{
                                         "Devices=GatewayDashboardScreen", "Messages=MessagingScreen",
                                         "Clients=ClientsScreen",          "Templates=TemplatesScreen",
                                         "Campaigns=CampaignsScreen",      "Short URLs=ShortUrlsScreen",
                                         "Mailbox=MailboxScreen",          "API Settings=ApiSettingsScreen",
                                         "My Account=MyAccountPage",       "Dashboard=DashboardScreen"};
        QTest::newRow("administrator")
            << int(SimProcess::Admin) << QStringList{"Devices=GatewayDashboardScreen",
                                                     "Templates=TemplatesScreen",
                                                     "Campaigns=CampaignsScreen",
                                                     "Short URLs=ShortUrlsScreen",
                                                     "Mailbox=MailboxScreen",
                                                     "API Settings=ApiSettingsScreen",
                                                     "Plan Management=PlanManagementScreen",
                                                     "Customers=CustomersScreen",
                                                     "Dashboard=SuperAdminDashboardScreen"};
    }

    void everyEntryShowsItsScreen()
    {
        QFETCH(int, flags);
        QFETCH(QStringList, walk);
        HomeScreen* home = signIn(SimProcess::AccountFlags(flags));
        QVERIFY(home);
        HomeSidebar* sidebar = fixedSidebar(home);
        QStringList walked;
        for (const QString& step : walk) {
            // "Short URLs=ShortUrlsScreen" splits into the label "Short URLs" and the class
            // "ShortUrlsScreen".
            const QString label = step.section(QLatin1Char('='), 0, 0);
            const QString screenClass = step.section(QLatin1Char('='), 1);
            walked.append(label);
            MenuItem* item = entry(sidebar, label);
            QVERIFY2(item, qPrintable(label));
            // A click lands where the window shows the entry: the menu may have to scroll to it.
            if (auto* scroll = sidebar->findChild<QScrollArea*>())
                scroll->ensureWidgetVisible(item);
            QPointer<QWidget> previous = home->content();
            QTest::mouseClick(item, Qt::LeftButton);
            QTRY_VERIFY2(!previous, qPrintable(label)); // the screen before it is gone
            QWidget* content = home->content();
            QVERIFY2(content, qPrintable(label));
            QCOMPARE(QString::fromLatin1(content->metaObject()->className()), screenClass);
            QVERIFY2(content->isVisible(), qPrintable(label));
            // The screen must sit in the shell's content area, not elsewhere in the window.
            QCOMPARE(content->parentWidget(), home->findChild<QWidget*>(QStringLiteral("homeContent")));
            QCOMPARE(selectedLabels(sidebar), QStringList{label});
        }
        // The walk went through the whole menu.
        walked.sort();
        QStringList menu = labels(sidebar);
        menu.sort();
        QCOMPARE(walked, menu);
        // The avatar shows the profile page.
        QTest::mouseClick(home->findChild<AvatarButton*>(), Qt::LeftButton);
        QCOMPARE(QString::fromLatin1(home->content()->metaObject()->className()),
                 QStringLiteral("ProfilePage"));
    }

    void everyMenuLabelReadsWhole_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QSize>("size");
        // Two roles times four sizes give eight rows, named like "business, 800x600".
        for (const auto& [role, flags] :
             {std::pair{"business", 0}, std::pair{"administrator", int(SimProcess::Admin)}}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, 1920x1080").arg(QLatin1String(role))))
                << flags << QSize(1920, 1080);
            QTest::newRow(qPrintable(QStringLiteral("%1, 1280x800").arg(QLatin1String(role))))
                << flags << QSize(1280, 800);
            // The side panel: the entries do not fit in height, a scroll bar takes some width.
            QTest::newRow(qPrintable(QStringLiteral("%1, 800x600").arg(QLatin1String(role))))
                << flags << QSize(800, 600);
            QTest::newRow(qPrintable(QStringLiteral("%1, minimum window").arg(QLatin1String(role))))
                << flags << QSize(480, 560);
        }
    }

    void everyMenuLabelReadsWhole()
    {
        QFETCH(int, flags);
        QFETCH(QSize, size);
        HomeScreen* home = signIn(SimProcess::AccountFlags(flags));
        QVERIFY(home);
        m_app->window()->resize(size);
        // Wide exactly when the width is above HomeScreen::kNarrowMaxWidth.
        QTRY_COMPARE(home->isWideLayout(), size.width() > HomeScreen::kNarrowMaxWidth);
        HomeSidebar* sidebar = fixedSidebar(home);
        // In the narrow layout the fixed sidebar is hidden, so the labels are measured in the
        // drawer's sidebar once it has slid in.
        if (!home->isWideLayout()) {
            QTest::mouseClick(home->findChild<QAbstractButton*>(QStringLiteral("menuButton")),
                              Qt::LeftButton);
            sidebar = home->findChild<HomeDrawer*>()->sidebar();
            QTRY_COMPARE(sidebar->geometry().left(), 0);
        }
        QTest::qWait(20); // the entries' layout settles
        for (MenuItem* item : sidebar->entries()) {
            // The label is drawn after the icon (24) and its padding (10 before, between and after), in the
            // selected (wider) weight.
            QFont bold = item->font();
            bold.setWeight(QFont::DemiBold);
            // For an entry 220 wide, 220 − 24 − 30 = 166 is left for the text.
            const int textRoom = item->width() - 24 - 3 * 10;
            QVERIFY2(QFontMetrics(bold).horizontalAdvance(item->text()) <= textRoom,
                     qPrintable(QStringLiteral("%1: %2 wide").arg(item->text()).arg(item->width())));
            // The entry must end within its parent's width.
            QVERIFY(item->geometry().right() < item->parentWidget()->width());
        }
    }

    void theNarrowLayoutOpensTheSidePanel()
    {
        HomeScreen* home = signIn({});
        QVERIFY(home);
        // 800 wide falls in the narrow layout.
        m_app->window()->resize(800, 700);
        QTRY_VERIFY(!home->isWideLayout());
        QVERIFY(!fixedSidebar(home)->isVisible());
        auto* menuButton = home->findChild<QAbstractButton*>(QStringLiteral("menuButton"));
        QVERIFY(menuButton->isVisible());
        auto* drawer = home->findChild<HomeDrawer*>();
        QVERIFY(!drawer->isVisible());

        QTest::mouseClick(menuButton, Qt::LeftButton);
        // isOpen is true at once, while the slide is still running.
        QVERIFY(drawer->isOpen());
        QTRY_COMPARE(drawer->sidebar()->geometry().left(), 0); // slid in
        QCOMPARE(labels(drawer->sidebar()), kBusinessMenu);

        // Choosing an entry shows its screen and closes the panel over it.
        QTest::mouseClick(entry(drawer->sidebar(), QStringLiteral("Mailbox")), Qt::LeftButton);
        QVERIFY(homeCubit(home).selected() == HomeScreenType::mailbox);
        QVERIFY(!drawer->isOpen());
        // The panel hides only after its closing movement, hence the retry.
        QTRY_VERIFY(!drawer->isVisible());
        QPointer<QWidget> mailbox = home->content();

        // Back across 900 units: the fixed sidebar returns with the same screen.
        m_app->window()->resize(1280, 800);
        QTRY_VERIFY(home->isWideLayout());
        QVERIFY(!drawer->isVisible());
        QVERIFY(fixedSidebar(home)->isVisible());
        QCOMPARE(selectedLabels(fixedSidebar(home)), QStringList{QStringLiteral("Mailbox")});
        // The layout switch keeps the screen: the same widget, not a rebuilt one.
        QCOMPARE(home->content(), mailbox.data());
    }

    void theAvatarShowsThePhotoFromStorage()
    {
        // The photo server is a plain local HTTP server standing in for the image storage.
        TestHttpServer storage;
        // A small red image, PNG-encoded in memory, is served as the photo.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        storage.script(
            QStringLiteral("/storage/face.png"),
            ScriptedResponse{200, png, {{"Content-Type", "image/png"}}, ScriptedResponse::Mode::Normal, 200});
        // The broken URL answers 404, so the avatar must keep showing its letter.
        storage.script(QStringLiteral("/storage/broken.png"),
                       ScriptedResponse{404, "{}", {}, ScriptedResponse::Mode::Normal, 200});

        QWidget host;
        auto* avatar = new AvatarButton(&host);
        avatar->setContent(QStringLiteral("B"),
                           QUrl(QStringLiteral("http://%1/storage/broken.png").arg(storage.hostAndPort())));
        QTRY_COMPARE(storage.requests().size(), 1);
        // A short pause, so a photo arriving after the request would be caught.
        QTest::qWait(50);
        QVERIFY(!avatar->hasPhoto());
        QCOMPARE(avatar->letter(), QStringLiteral("B"));

        avatar->setContent(QStringLiteral("B"),
                           QUrl(QStringLiteral("http://%1/storage/face.png").arg(storage.hostAndPort())));
        // A valid PNG replaces the letter with the photo.
        QTRY_VERIFY(avatar->hasPhoto());
    }
};

QTEST_MAIN(TestHomeScreen)
#include "tst_home_screen.moc"
