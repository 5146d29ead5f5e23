// The dashboards: counters from the service (local service and scripted answers), "0" for what is absent,
// the progress indicator while loading, and taps that select a screen in the home shell.
#include "blocs/dashboard/dashboard_cubit.h"
#include "blocs/home/home_cubit.h"
#include "campaigns/signed_in_session.h"
#include "core/apis.h"
#include "core/provided_objects.h"
#include "repositories/dashboard_repository.h"
#include "support/accessibility_audit.h"
#include "support/state_recorder.h"
#include "support/test_http_server.h"
#include "views/dashboard/dashboard_screen.h"
#include "views/dashboard/stat_card.h"
#include "views/dashboard/super_admin_dashboard_screen.h"

#include <QDir>
#include <QLabel>
#include <QTest>

using CardValues = QMap<QString, QString>;

namespace {
// Some counters are null, some are absent, and messages_today is fractional. The expected cards
// show "12" and "2" as given, "7" for 7.9, and "0" for every null or missing counter.
const QByteArray kPartialStats =
    R"({"status":1,"data":{"total_clients":12,"total_campaigns":null,)"
    R"("messages_today":7.9,"emails_today":3,"pending_customers":2,"my_devices":4,)"
    R"("all_messages_today":null}})";

// Returns the first StatCard with that title, searching all descendants. It returns nullptr until
// the screen has built its cards, which is the condition QTRY_VERIFY(card(...)) polls on.
StatCard* card(QWidget* screen, const QString& title)
{
    for (StatCard* c : screen->findChildren<StatCard*>())
        if (c->title() == title)
            return c;
    return nullptr;
}

// Keyed by title, so the comparison does not depend on the order of the cards. Each value is the
// text of the card's child label named "statValue".
QMap<QString, QString> values(QWidget* screen)
{
    QMap<QString, QString> out;
    for (StatCard* c : screen->findChildren<StatCard*>())
        out.insert(c->title(), c->findChild<QLabel*>(QStringLiteral("statValue"))->text());
    return out;
}

// What the home shell provides to its content: the repositories of the root and its HomeCubit.
struct Host
{
    // The ProvidedObjects is parented to the window, so the window owns it together with the
    // repository and the cubit it offers.
    explicit Host(ServiceClient& service) : repository(service)
    {
        window.resize(1100, 760);
        auto* provided = new ProvidedObjects(&window);
        provided->provide(repository);
        provided->provide(home);
    }
    // The window owns the returned screen, which is sized to fill the window.
    template <typename Screen> Screen* show()
    {
        auto* screen = new Screen(&window);
        screen->resize(window.size());
        window.show();
        return screen;
    }
    // Declared before window, so these are destroyed after it: the screens and the ProvidedObjects
    // that use them go away first.
    DashboardRepository repository;
    HomeCubit home;
    QWidget window;
};
} // namespace

class TestDashboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> m_sim;

    // Tests that use TestHttpServer call server.configureApis() instead, so each test sets its own
    // target before making requests.
    void useSim()
    {
        Apis::configure(m_sim->host(), QStringLiteral("http://"), m_sim->webAddress().toString());
    }

    // Does nothing unless TAVRI_SNAPSHOT_DIR is set. When it is, the widget is saved as name +
    // ".png" in that directory.
    void snapshot(QWidget* widget, const QString& name)
    {
        const QString dir = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR");
        if (!dir.isEmpty())
            widget->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

private slots:
    void initTestCase()
    {
        // Started with the Demo seed, which provides the accounts demoSnapshots signs in with.
        m_sim = std::make_unique<SimProcess>(SimProcess::Seed::Demo);
        QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    }

    void repositoryReadsTheCountersOfTheAccount_data()
    {
        // The column holds the flags as a plain int, with 0 meaning a business account.
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("administrator");
        QTest::newRow("business") << 0 << false;
        QTest::newRow("administrator") << int(SimProcess::Admin) << true;
    }

    void repositoryReadsTheCountersOfTheAccount()
    {
        QFETCH(int, flags);
        QFETCH(bool, administrator);
        useSim();
        const SimProcess::Account account = m_sim->createAccount(SimProcess::AccountFlags(flags));
        // Two clients and one campaign are created under this account, so the counters read back
        // as 2 and 1.
        for (const char* mobile : {"+15550101", "+15550102"})
            m_sim->request("POST", QStringLiteral("clients"), QJsonObject{{"name", "C"}, {"mobile", mobile}},
                           account.token);
        m_sim->request("POST", QStringLiteral("campaigns"), QJsonObject{{"name", "K"}}, account.token);
        SignedInSession session(account);
        DashboardRepository repository(session.service);

        const DashboardStats stats = awaitTask(repository.getDashboardStats());
        QCOMPARE(stats.totalClients, std::optional<qint64>(2));
        QCOMPARE(stats.totalCampaigns, std::optional<qint64>(1));
        // A counter of zero comes back as 0, not as absent.
        QCOMPARE(stats.messagesToday, std::optional<qint64>(0));
        // The counters myCampaigns and allDevices are present only for an administrator, whose
        // myCampaigns counts the one campaign posted above.
        QCOMPARE(stats.myCampaigns.has_value(), administrator);
        QCOMPARE(stats.allDevices.has_value(), administrator);
        if (administrator)
            QCOMPARE(stats.myCampaigns, std::optional<qint64>(1));
    }

    void cubitEndsLoadingWithOrWithoutCounters()
    {
        useSim();
        SignedInSession session(m_sim->createAccount());
        DashboardRepository repository(session.service);
        DashboardCubit cubit(repository);
        // Before the first load, the state has no stats and is already loading.
        QCOMPARE(cubit.state(), (DashboardState{std::nullopt, true}));

        StateRecorder<DashboardState> recorder(cubit);
        awaitTask(cubit.loadStats());
        // A load publishes exactly one state, with loading false. A new account has 0 clients.
        QCOMPARE(recorder.states.size(), 1);
        QVERIFY(!recorder.states[0].loading);
        QCOMPARE(recorder.states[0].stats->totalClients, std::optional<qint64>(0));

        // Every dashboard request now answers 500 with an HTML body.
        QVERIFY(m_sim->setFault(QJsonObject{{"path", "dashboard"}, {"kind", "html500"}}));
        DashboardCubit failing(repository);
        StateRecorder<DashboardState> failures(failing);
        awaitTask(failing.loadStats());
        // A failed load is not published as an error: it ends loading with no stats, which the
        // screens show as zeros.
        QCOMPARE(failures.states, (QList<DashboardState>{DashboardState{std::nullopt, false}}));
    }

    // The expected map covers every card on the screen. Business dashboards have eight cards and
    // the administrator dashboard has ten.
    void cardsShowZeroForAbsentCounters_data()
    {
        QTest::addColumn<bool>("administrator");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<CardValues>("expected");

        QTest::newRow("business, some counters missing or null")
            << false << 200 << kPartialStats
            << CardValues{{"Total Clients", "12"},      {"Total Campaigns", "0"},
                          {"Total Messages Sent", "0"}, {"Messages Sent Today", "7"},
                          {"Total Emails Sent", "0"},   {"Emails Sent Today", "3"},
                          {"Appointments", "0"},        {"Total Staff", "0"}};
        QTest::newRow("business, failed load")
            << false << 500 << QByteArray(R"({"message":"Server Error"})")
            << CardValues{{"Total Clients", "0"},       {"Total Campaigns", "0"},
                          {"Total Messages Sent", "0"}, {"Messages Sent Today", "0"},
                          {"Total Emails Sent", "0"},   {"Emails Sent Today", "0"},
                          {"Appointments", "0"},        {"Total Staff", "0"}};
        QTest::newRow("administrator, some counters missing or null")
            << true << 200 << kPartialStats
            << CardValues{{"Pending Customers", "2"}, {"Total Customers", "0"}, {"My Devices", "4"},
                          {"My Templates", "0"},      {"My Campaigns", "0"},    {"My Total Messages", "0"},
                          {"My Messages Today", "0"}, {"Total Devices", "0"},   {"Total SMS Sent", "0"},
                          {"SMS Sent Today", "0"}};
    }

    void cardsShowZeroForAbsentCounters()
    {
        QFETCH(bool, administrator);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(CardValues, expected);
        TestHttpServer server;
        // Because this comes before the session is created, dashboard requests go to the scripted
        // server, while the account itself still comes from the simulator.
        server.configureApis();
        server.reply(QStringLiteral("/api/dashboard"), status, body);
        SignedInSession session(m_sim->createAccount());
        Host host(session.service);
        QWidget* screen = administrator ? static_cast<QWidget*>(host.show<SuperAdminDashboardScreen>())
                                        : host.show<DashboardScreen>();

        // Polls until the cards show the expected values.
        QTRY_COMPARE(values(screen), expected);
        // Exactly one GET request with no query string is expected.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.lastRequest().method, QByteArray("GET"));
        QVERIFY(server.lastRequest().url.query().isEmpty());
        // Collects the section headings. The administrator screen has two and the business screen
        // has none.
        const QStringList headings = [&] {
            QStringList out;
            for (QLabel* l : screen->findChildren<QLabel*>(QStringLiteral("dashboardHeading")))
                out.append(l->text());
            return out;
        }();
        const QStringList expectedHeadings =
            administrator ? QStringList{"My Dashboard", "System-Wide Statistics"} : QStringList();
        QCOMPARE(headings, expectedHeadings);
        // Lists the controls of the screen that have no accessible name; the test expects none.
        const QStringList unnamed = controlsWithoutAccessibleName(screen);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
    }

    void onlyTheProgressIndicatorWhileLoading()
    {
        TestHttpServer server;
        server.configureApis();
        // In Hang mode the request is never answered, so the screen stays in its loading state for
        // the rest of the test.
        server.script(QStringLiteral("/api/dashboard"),
                      ScriptedResponse{200, {}, {}, ScriptedResponse::Mode::Hang});
        SignedInSession session(m_sim->createAccount());
        Host host(session.service);
        auto* screen = host.show<SuperAdminDashboardScreen>();
        // Waits until the request has arrived, so the checks below run while the screen is
        // loading.
        QTRY_COMPARE(server.requests().size(), 1);
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("dashboardProgress"))->isVisible());
        QVERIFY(screen->findChildren<StatCard*>().isEmpty());
        QVERIFY(screen->findChildren<QLabel*>(QStringLiteral("dashboardHeading")).isEmpty());
    }

    void tapsSelectScreensInTheHomeShell_data()
    {
        QTest::addColumn<bool>("administrator");
        QTest::addColumn<QString>("title");
        // A target of -1 means the tap must publish nothing. Any other value is the HomeScreenType
        // the home cubit should switch to.
        QTest::addColumn<int>("target"); // -1: no reaction
        QTest::newRow("Total Clients") << false << "Total Clients" << int(HomeScreenType::clients);
        QTest::newRow("Total Campaigns") << false << "Total Campaigns" << int(HomeScreenType::campaigns);
        QTest::newRow("Total Messages Sent") << false << "Total Messages Sent" << -1;
        QTest::newRow("Appointments") << false << "Appointments" << -1;
        QTest::newRow("Pending Customers") << true << "Pending Customers" << int(HomeScreenType::customers);
        QTest::newRow("Total Customers") << true << "Total Customers" << int(HomeScreenType::customers);
        QTest::newRow("My Devices") << true << "My Devices" << int(HomeScreenType::gateway);
        QTest::newRow("My Templates") << true << "My Templates" << int(HomeScreenType::templates);
        QTest::newRow("My Campaigns") << true << "My Campaigns" << int(HomeScreenType::campaigns);
        QTest::newRow("My Messages Today") << true << "My Messages Today" << -1;
        QTest::newRow("Total Devices") << true << "Total Devices" << -1;
    }

    void tapsSelectScreensInTheHomeShell()
    {
        QFETCH(bool, administrator);
        QFETCH(QString, title);
        QFETCH(int, target);
        useSim();
        SignedInSession session(
            m_sim->createAccount(administrator ? SimProcess::Admin : SimProcess::AccountFlags{}));
        Host host(session.service);
        QWidget* screen = administrator ? static_cast<QWidget*>(host.show<SuperAdminDashboardScreen>())
                                        : host.show<DashboardScreen>();
        QTRY_VERIFY(card(screen, title));
        // The recorder is attached only after the cards exist, so only states published by the
        // taps are recorded.
        StateRecorder<HomeState> recorder(host.home);

        // A mouse click and then the space key each activate the card. A reacting card therefore
        // publishes the same selection twice.
        QTest::mouseClick(card(screen, title), Qt::LeftButton);
        QTest::keyClick(card(screen, title), Qt::Key_Space);
        if (target < 0) {
            QVERIFY(recorder.states.isEmpty());
        } else {
            const HomeState selected = HomeTabChanged{HomeScreenType(target)};
            QCOMPARE(recorder.states, (QList<HomeState>{selected, selected}));
        }
    }

    void cardsWrapInRowsOfFixedSize()
    {
        useSim();
        SignedInSession session(m_sim->createAccount());
        Host host(session.service);
        // Three cards need 24 + 750 + 32 + 24 = 830 pixels, plus 40 spare, giving 870. Four cards
        // would need 24 + 1000 + 48 + 24 = 1096 pixels, so the fourth card wraps to a new row.
        host.window.resize(24 + 3 * 250 + 2 * 16 + 24 + 40, 700); // room for three cards a row, not four
        auto* screen = host.show<DashboardScreen>();
        QTRY_VERIFY(card(screen, QStringLiteral("Total Staff")));
        // Lets pending layout events run before the positions are read.
        QTest::qWait(0);
        const QList<StatCard*> cards = screen->findChildren<StatCard*>();
        QCOMPARE(cards.size(), 8);
        const QPoint first = cards[0]->pos();
        for (int i = 0; i < cards.size(); ++i) {
            QCOMPARE(cards[i]->size(), QSize(250, 180));
            // Cards have a fixed size and a 16-pixel gap. For example, card 4 sits in column 1,
            // row 1, at the first card's position plus (266, 196).
            QCOMPARE(cards[i]->pos(), first + QPoint((i % 3) * (250 + 16), (i / 3) * (180 + 16)));
        }
        snapshot(screen, QStringLiteral("dashboard_narrow"));
    }

    // Renders both dashboards of the demo accounts when TAVRI_SNAPSHOT_DIR is set (for looking at them).
    void demoSnapshots()
    {
        if (qEnvironmentVariableIsEmpty("TAVRI_SNAPSHOT_DIR"))
            QSKIP("TAVRI_SNAPSHOT_DIR is not set");
        useSim();
        for (const auto& [email, password] :
             {std::pair{"demo@tavri.test", "demo1234"}, {"admin@tavri.test", "admin1234"}}) {
            const SimProcess::Account account = SignedInSession::signIn(*m_sim, email, password);
            SignedInSession session(account);
            Host host(session.service);
            // Which dashboard to show is decided by the user_type in the sign-in answer.
            const bool admin =
                account.user.value(QStringLiteral("user_type")).toString() == QStringLiteral("super_admin");
            QWidget* screen = admin ? static_cast<QWidget*>(host.show<SuperAdminDashboardScreen>())
                                    : host.show<DashboardScreen>();
            QTRY_VERIFY(!screen->findChildren<StatCard*>().isEmpty());
            QTest::qWait(50);
            snapshot(screen,
                     admin ? QStringLiteral("dashboard_admin") : QStringLiteral("dashboard_business"));
        }
    }
};

// Needs a full application object because the screens are widgets.
QTEST_MAIN(TestDashboard)
#include "tst_dashboard.moc"
