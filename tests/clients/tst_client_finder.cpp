// Searching, filtering and sorting the loaded clients: the search as a table of queries against a small
// list (accents, case, phone forms), the sort's order and its stability in both directions, the filters
// combined with each other and with the search, and the filter and sort kept through a reload.
#include "blocs/clients/client_finder_cubit.h"
#include "blocs/clients/client_matcher.h"
#include "blocs/clients/client_search_index.h"
#include "core/text_fold.h"

#include <QTest>

namespace {
// Stands for the ClientsCubit: publishes loaded lists.
struct LoadedClients : Cubit<ClientsState>
{
    // Starts in ClientsInitial, so a finder built on it has no clients until load is called.
    LoadedClients() : Cubit<ClientsState>(ClientsInitial{}) {}
    // Each call publishes a new ClientsLoaded; a second call is what the tests treat as a reload
    // from the service.
    void load(QList<Client> clients) { publish(ClientsLoaded{std::move(clients)}); }
};

// Builds a Client with only the fields these tests look at; optional fields left out stay
// std::nullopt.
Client makeClient(qint64 id, const QString& name, const QString& mobile, std::optional<QString> email = {},
                  std::optional<QString> city = {}, std::optional<QString> dob = {},
                  std::optional<QString> campaignNames = {})
{
    Client client;
    client.id = id;
    client.name = name;
    client.mobile = mobile;
    client.email = std::move(email);
    client.city = std::move(city);
    client.dob = std::move(dob);
    client.campaignNames = campaignNames;
    // The campaign count comes from splitting on ", ": "Spring sale, VIP" gives 2, "VIP" gives 1,
    // and no names gives 0 rather than std::nullopt. A name that itself holds ", " would be
    // counted twice, so campaignNamesHoldingTheSeparator sets the count by hand.
    client.campaigns = campaignNames ? qint64(campaignNames->split(QStringLiteral(", ")).size()) : 0;
    return client;
}

// Four clients chosen to cover the search and sort cases. They have accented and mixed-case names,
// and mobiles in +254, spaced trunk, dashed and 00 forms. Client 2 has no e-mail and client 4 a
// blank one. Client 3 has a trailing-space city and no birth date, and client 4 has no city. Their
// order, 1 to 4, is the service order that every unsorted expectation uses.
QList<Client> sampleClients()
{
    return {
        makeClient(1, QStringLiteral("Zoë Ångström"), QStringLiteral("+254712345678"),
                   QStringLiteral("zoe@example.com"), QStringLiteral("Nairobi"), QStringLiteral("1990-04-17"),
                   QStringLiteral("Spring sale, VIP")),
        makeClient(2, QStringLiteral("José Müller"), QStringLiteral("0722 111 222"), std::nullopt,
                   QStringLiteral("Mombasa"), QStringLiteral("1985-12-01"), QStringLiteral("VIP")),
        makeClient(3, QStringLiteral("amy ADAMS"), QStringLiteral("+61 400-123-456"),
                   QStringLiteral("Amy@Adams.IO"), QStringLiteral("nairobi "), std::nullopt),
        makeClient(4, QStringLiteral("Bob"), QStringLiteral("0033 612 34 56 78"), QStringLiteral(""),
                   std::nullopt, QStringLiteral("2000-04-30"), QStringLiteral("Spring sale")),
    };
}

// Rows are positions in index.clients(), so they are mapped back to ids and expectations don't
// depend on row numbering.
QList<qint64> idsOf(const ClientSearchIndex& index, const QList<int>& rows)
{
    QList<qint64> ids;
    for (const int row : rows)
        ids.append(index.clients().at(row).id);
    return ids;
}

// index.order gives the rows in sort order, and the matcher keeps the matching rows in that order.
// Today is fixed at 10 April 2026, so a birthday-this-month filter always means April.
QList<qint64> shown(const ClientSearchIndex& index, const ClientFilter& filter, ClientSort sort = {})
{
    const ClientMatcher matcher(index, filter, QDate(2026, 4, 10));
    return idsOf(index, matcher.rowsIn(index.order(sort)));
}

// A filter that only searches, with every other criterion at its default.
ClientFilter searchFor(const QString& text)
{
    ClientFilter filter;
    filter.search = text;
    return filter;
}
} // namespace

class TestClientFinder : public QObject
{
    Q_OBJECT

private slots:
    // Fixes the default locale so folding and name collation don't follow the machine running the
    // tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English)); }
    void foldsCaseAndAccents_data();
    void foldsCaseAndAccents();
    void searchFindsClients_data();
    void searchFindsClients();
    void sortsEachColumnBothWays_data();
    void sortsEachColumnBothWays();
    void equalKeysKeepTheServiceOrderBothWays();
    void filtersCombine_data();
    void filtersCombine();
    void citiesAndCampaignsAreTheValuesPresent();
    void campaignNamesHoldingTheSeparator_data();
    void campaignNamesHoldingTheSeparator();
    void typingFindsWhatAFreshSearchFinds_data();
    void typingFindsWhatAFreshSearchFinds();
    void filterAndSortStayThroughAReload();
};

// Each row pairs a text with its expected fold: lower case with accents and cedillas removed. The
// Greek row drops its breathing and accent marks but keeps its letters in Greek.
void TestClientFinder::foldsCaseAndAccents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("ascii") << QStringLiteral("Amy ADAMS") << QStringLiteral("amy adams");
    QTest::newRow("accents") << QStringLiteral("Zoë Ångström") << QStringLiteral("zoe angstrom");
    QTest::newRow("cedilla") << QStringLiteral("François") << QStringLiteral("francois");
    QTest::newRow("greek") << QStringLiteral("Ἀθῆναι") << QStringLiteral("αθηναι");
}

void TestClientFinder::foldsCaseAndAccents()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(TextFold::fold(text), folded);
}

// Queries run against sampleClients with the default sort, so expected ids are in service order.
// Each space-separated word must match some field of one client, and digit groups match mobiles
// compared by their digits alone.
void TestClientFinder::searchFindsClients_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<qint64>>("ids");
    using Ids = QList<qint64>;
    // An empty or all-blank query is no search at all and shows every client.
    QTest::newRow("empty") << QString() << Ids{1, 2, 3, 4};
    QTest::newRow("blank") << QStringLiteral("   ") << Ids{1, 2, 3, 4};
    QTest::newRow("name without accents") << QStringLiteral("zoe") << Ids{1};
    QTest::newRow("name with other accents") << QStringLiteral("ZOÉ angstrom") << Ids{1};
    QTest::newRow("upper case query") << QStringLiteral("JOSE") << Ids{2};
    QTest::newRow("lower case of upper name") << QStringLiteral("adams") << Ids{3};
    // Words may match different fields of one client: "amy" matches the name and "nairobi" the
    // city of client 3.
    QTest::newRow("two words, both needed") << QStringLiteral("amy nairobi") << Ids{3};
    QTest::newRow("two words, one missing") << QStringLiteral("amy mombasa") << Ids{};
    QTest::newRow("e-mail any case") << QStringLiteral("amy@adams.io") << Ids{3};
    QTest::newRow("e-mail part") << QStringLiteral("example.com") << Ids{1};
    QTest::newRow("city") << QStringLiteral("NAIROBI") << Ids{1, 3};
    // A leading 0 is taken as a trunk prefix, so "0712 345" finds the digits 712345 inside
    // +254712345678.
    QTest::newRow("trunk prefix and space finds country code") << QStringLiteral("0712 345") << Ids{1};
    QTest::newRow("international form") << QStringLiteral("+254 712") << Ids{1};
    QTest::newRow("dashes in the query") << QStringLiteral("722-111") << Ids{2};
    QTest::newRow("spaces in the stored number") << QStringLiteral("722111222") << Ids{2};
    QTest::newRow("dashes in the stored number") << QStringLiteral("400123") << Ids{3};
    QTest::newRow("00 prefix") << QStringLiteral("0033612") << Ids{4};
    // "+" and "00" count as the same international prefix: "+33 6 12" finds client 4, stored as
    // "0033 612 34 56 78".
    QTest::newRow("plus prefix finds 00 form") << QStringLiteral("+33 6 12") << Ids{4};
    QTest::newRow("no match") << QStringLiteral("zzz") << Ids{};
    // A city and another client's name run together match nobody, since a word must match within
    // one client's fields.
    QTest::newRow("not across two clients") << QStringLiteral("nairobijose") << Ids{};
    QTest::newRow("word and digits") << QStringLiteral("bob 612") << Ids{4};
}

// Each row gets a fresh index, so nothing carries over between queries.
void TestClientFinder::searchFindsClients()
{
    QFETCH(QString, query);
    QFETCH(QList<qint64>, ids);
    const ClientSearchIndex index(sampleClients(), QLocale(QLocale::English));
    QCOMPARE(shown(index, searchFor(query)), ids);
}

// Each key has its expected ids ascending and descending. Clients lacking the value go last in
// both directions, and ties keep service order in both.
void TestClientFinder::sortsEachColumnBothWays_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<qint64>>("ascending");
    QTest::addColumn<QList<qint64>>("descending");
    using Ids = QList<qint64>;
    // Names in the locale's order, whatever their case or accents.
    QTest::newRow("name") << int(ClientSortKey::Name) << Ids{3, 4, 2, 1} << Ids{1, 2, 4, 3};
    // Mobiles as numbers of their digits.
    QTest::newRow("mobile") << int(ClientSortKey::Mobile) << Ids{2, 4, 3, 1} << Ids{1, 3, 4, 2};
    // Without an e-mail last both ways.
    QTest::newRow("email") << int(ClientSortKey::Email) << Ids{3, 1, 2, 4} << Ids{1, 3, 2, 4};
    // "Nairobi" and "nairobi " are one city; without a city last.
    QTest::newRow("city") << int(ClientSortKey::City) << Ids{2, 1, 3, 4} << Ids{1, 3, 2, 4};
    // Client 3 has no birth date and is last both ways; descending, the others run 2000, 1990,
    // 1985.
    QTest::newRow("date of birth") << int(ClientSortKey::DateOfBirth) << Ids{2, 1, 4, 3} << Ids{4, 1, 2, 3};
    // The counts from makeClient are 2, 1, 0 and 1. Client 3's 0 is a real value, so it comes
    // first ascending and last descending. The tie between clients 2 and 4 keeps service order.
    QTest::newRow("campaigns") << int(ClientSortKey::Campaigns) << Ids{3, 2, 4, 1} << Ids{1, 2, 4, 3};
}

void TestClientFinder::sortsEachColumnBothWays()
{
    QFETCH(int, key);
    QFETCH(QList<qint64>, ascending);
    QFETCH(QList<qint64>, descending);
    const ClientSearchIndex index(sampleClients(), QLocale(QLocale::English));
    // An empty filter shows all four clients, so only the order is checked; both directions use
    // one index.
    QCOMPARE(shown(index, {}, {ClientSortKey(key), Qt::AscendingOrder}), ascending);
    QCOMPARE(shown(index, {}, {ClientSortKey(key), Qt::DescendingOrder}), descending);
}

// Nine clients: those with i divisible by 3 are named "Other i", the rest "Same"; even i live in
// "City 0" and odd i in "City 1".
void TestClientFinder::equalKeysKeepTheServiceOrderBothWays()
{
    QList<Client> clients;
    for (int i = 0; i < 9; ++i)
        clients.append(makeClient(100 + i, i % 3 ? QStringLiteral("Same") : QStringLiteral("Other %1").arg(i),
                                  QStringLiteral("07000%1").arg(i), {},
                                  QStringLiteral("City %1").arg(i % 2)));
    const ClientSearchIndex index(clients, QLocale(QLocale::English));
    using Ids = QList<qint64>;
    // Ascending puts the three Others first, and the six Sames follow in service order.
    QCOMPARE(shown(index, {}, {ClientSortKey::Name, Qt::AscendingOrder}),
             (Ids{100, 103, 106, 101, 102, 104, 105, 107, 108}));
    // Descending reverses the distinct names but not the ties: the Sames still run 101 to 108,
    // ahead of Other 6, 3 and 0.
    QCOMPARE(shown(index, {}, {ClientSortKey::Name, Qt::DescendingOrder}),
             (Ids{101, 102, 104, 105, 107, 108, 106, 103, 100}));
    // City 1 (the odd ids) comes first descending, and each city group stays in service order.
    QCOMPARE(shown(index, {}, {ClientSortKey::City, Qt::DescendingOrder}),
             (Ids{101, 103, 105, 107, 100, 102, 104, 106, 108}));
}

// Each row builds a filter from the defaults with one change applied, then expects the ids shown
// in service order.
void TestClientFinder::filtersCombine_data()
{
    QTest::addColumn<ClientFilter>("filter");
    QTest::addColumn<QList<qint64>>("ids");
    using Ids = QList<qint64>;
    auto with = [](auto change) {
        ClientFilter filter;
        change(filter);
        return filter;
    };
    // Client 4's empty e-mail string counts as no e-mail.
    QTest::newRow("has e-mail (blank is none)")
        << with([](ClientFilter& f) { f.hasEmail = true; }) << Ids{1, 3};
    // City matching ignores case and the trailing space: "NAIROBI" takes both "Nairobi" and
    // "nairobi ".
    QTest::newRow("city, folded") << with([](ClientFilter& f) { f.city = QStringLiteral("NAIROBI"); })
                                  << Ids{1, 3};
    QTest::newRow("unknown city") << with([](ClientFilter& f) { f.city = QStringLiteral("Paris"); }) << Ids{};
    // With today at 10 April 2026, births on 17 and 30 April match; a December birth and a missing
    // date don't.
    QTest::newRow("birthday this month")
        << with([](ClientFilter& f) { f.birthdayThisMonth = true; }) << Ids{1, 4};
    QTest::newRow("one campaign") << with([](ClientFilter& f) { f.campaigns = {QStringLiteral("VIP")}; })
                                  << Ids{1, 2};
    // With several campaigns listed, a client in any of them matches.
    QTest::newRow("two campaigns: either") << with([](ClientFilter& f) {
        f.campaigns = {QStringLiteral("VIP"), QStringLiteral("Spring sale")};
    }) << Ids{1, 2, 4};
    QTest::newRow("in no campaign") << with([](ClientFilter& f) { f.noCampaign = true; }) << Ids{3};
    // noCampaign joins the campaign list as one more choice, giving client 3 plus the Spring sale
    // clients 1 and 4.
    QTest::newRow("a campaign or none") << with([](ClientFilter& f) {
        f.noCampaign = true;
        f.campaigns = {QStringLiteral("Spring sale")};
    }) << Ids{1, 3, 4};
    // Different criteria must all hold: of the VIPs, 1 and 2, only client 1 was born in April.
    QTest::newRow("campaign and birthday") << with([](ClientFilter& f) {
        f.campaigns = {QStringLiteral("VIP")};
        f.birthdayThisMonth = true;
    }) << Ids{1};
    QTest::newRow("e-mail and city and search") << with([](ClientFilter& f) {
        f.hasEmail = true;
        f.city = QStringLiteral("Nairobi");
        f.search = QStringLiteral("amy");
    }) << Ids{3};
    // Bob is in no VIP campaign, so the search and the campaign together leave nothing.
    QTest::newRow("campaign and search excluding") << with([](ClientFilter& f) {
        f.campaigns = {QStringLiteral("VIP")};
        f.search = QStringLiteral("bob");
    }) << Ids{};
}

void TestClientFinder::filtersCombine()
{
    QFETCH(ClientFilter, filter);
    QFETCH(QList<qint64>, ids);
    const ClientSearchIndex index(sampleClients(), QLocale(QLocale::English));
    QCOMPARE(shown(index, filter), ids);
}

// The index lists each city and campaign once, sorted. "Nairobi" and "nairobi " give one entry,
// shown as "Nairobi". Client 4's missing city adds no entry.
void TestClientFinder::citiesAndCampaignsAreTheValuesPresent()
{
    const ClientSearchIndex index(sampleClients(), QLocale(QLocale::English));
    QCOMPARE(index.cities(), (QStringList{QStringLiteral("Mombasa"), QStringLiteral("Nairobi")}));
    QCOMPARE(index.campaigns(), (QStringList{QStringLiteral("Spring sale"), QStringLiteral("VIP")}));
}

// With a campaign name that holds the separator, "North" alone matches only client 4. No campaign
// is called "East", so that row matches nobody.
void TestClientFinder::campaignNamesHoldingTheSeparator_data()
{
    QTest::addColumn<QString>("campaign");
    QTest::addColumn<QList<qint64>>("ids");
    using Ids = QList<qint64>;
    QTest::newRow("the name with a comma") << QStringLiteral("North, East") << Ids{1, 2, 5};
    QTest::newRow("its first part, a campaign too") << QStringLiteral("North") << Ids{4};
    QTest::newRow("its last part, no campaign") << QStringLiteral("East") << Ids{};
    QTest::newRow("named after it") << QStringLiteral("VIP") << Ids{2, 3};
}

void TestClientFinder::campaignNamesHoldingTheSeparator()
{
    QFETCH(QString, campaign);
    QFETCH(QList<qint64>, ids);
    // The service joins the names with ", ": client 2 is in two campaigns, "North, East" and "VIP"; client 5
    // comes without the number of its campaigns.
    auto inCampaigns = [](qint64 id, const QString& names, std::optional<qint64> count) {
        Client client =
            makeClient(id, QStringLiteral("Client %1").arg(id), QStringLiteral("0700 000 00%1").arg(id));
        client.campaignNames = names;
        client.campaigns = count;
        return client;
    };
    // Client 2's "North, East, VIP" with a count of 2 holds "North, East" and "VIP". Client 5 has
    // client 1's names but no count.
    const QList<Client> clients{
        inCampaigns(1, QStringLiteral("North, East"), 1),
        inCampaigns(2, QStringLiteral("North, East, VIP"), 2),
        inCampaigns(3, QStringLiteral("VIP"), 1),
        inCampaigns(4, QStringLiteral("North"), 1),
        inCampaigns(5, QStringLiteral("North, East"), std::nullopt),
    };
    const ClientSearchIndex index(clients, QLocale(QLocale::English));
    QCOMPARE(index.campaigns(),
             (QStringList{QStringLiteral("North"), QStringLiteral("North, East"), QStringLiteral("VIP")}));
    ClientFilter filter;
    filter.campaigns = {campaign};
    QCOMPARE(shown(index, filter), ids);
}

// Checks that the finder keeps its filter and sort when the clients cubit publishes again.
void TestClientFinder::filterAndSortStayThroughAReload()
{
    LoadedClients loaded;
    ClientFinderCubit finder(loaded);
    finder.setToday(QDate(2026, 4, 10));
    // Nothing has been loaded yet, so the total is 0.
    QCOMPARE(finder.totalCount(), 0);
    loaded.load(sampleClients());
    QCOMPARE(finder.shownIds(), (QList<qint64>{1, 2, 3, 4}));

    ClientFilter filter;
    filter.hasEmail = true;
    finder.setFilter(filter);
    // The first toggle sorts by name ascending: of the two clients with e-mails, amy ADAMS (3)
    // comes before Zoë (1).
    finder.toggleSort(ClientSortKey::Name);
    QCOMPARE(finder.shownIds(), (QList<qint64>{3, 1}));
    // Toggling the same key again flips the order to descending.
    finder.toggleSort(ClientSortKey::Name);
    QCOMPARE(finder.state().sort, (ClientSort{ClientSortKey::Name, Qt::DescendingOrder}));
    QCOMPARE(finder.shownIds(), (QList<qint64>{1, 3}));

    // The reloaded list has a new client with an e-mail and lost client 1.
    QList<Client> changed = sampleClients();
    changed.removeFirst();
    changed.append(makeClient(5, QStringLiteral("Carol"), QStringLiteral("0799"), QStringLiteral("c@x.io")));
    // Client 1 is gone and Carol (5) has an e-mail, so descending by name gives Carol, then amy
    // ADAMS. The total counts all four loaded clients, not just the two shown.
    loaded.load(changed);
    QCOMPARE(finder.state().filter, filter);
    QCOMPARE(finder.shownIds(), (QList<qint64>{5, 3}));
    QCOMPARE(finder.totalCount(), 4);
    // shownClient takes a row of the shown list, so row 0 is the first client shown.
    QCOMPARE(finder.shownClient(0).name, QStringLiteral("Carol"));
}

// Both list sizes run the same queries. Typing each query passes through prefixes such as a lone
// "0", a "+" before any digit, or a trailing space.
void TestClientFinder::typingFindsWhatAFreshSearchFinds_data()
{
    QTest::addColumn<QString>("typed");
    // With many other clients, a narrowed search looks at each shown client; with few, at all the text.
    QTest::addColumn<int>("others");
    for (const int others : {0, 40}) {
        const char* list = others ? ", among many" : "";
        QTest::addRow("trunk prefix then digits%s", list) << QStringLiteral("0722 1") << others;
        QTest::addRow("plus then digits%s", list) << QStringLiteral("+254 7") << others;
        QTest::addRow("zero alone then a word%s", list) << QStringLiteral("0 bob") << others;
        QTest::addRow("word then a zero word%s", list) << QStringLiteral("bob 06") << others;
        QTest::addRow("name with accents%s", list) << QStringLiteral("zoë å") << others;
        QTest::addRow("e-mail%s", list) << QStringLiteral("amy@adams.io") << others;
        QTest::addRow("three words%s", list) << QStringLiteral("amy adams nairobi") << others;
    }
}

// Feeds the query to the finder one character at a time. After each step it compares the finder
// with a fresh search on a separate index, both sorted by name descending. A narrowed search that
// drops or keeps the wrong client shows up at the prefix where it happens.
void TestClientFinder::typingFindsWhatAFreshSearchFinds()
{
    QFETCH(QString, typed);
    QFETCH(int, others);
    QList<Client> clients = sampleClients();
    for (int i = 0; i < others; ++i)
        clients.append(
            makeClient(100 + i, QStringLiteral("Other %1").arg(i), QStringLiteral("0800 %1").arg(i)));
    LoadedClients loaded;
    ClientFinderCubit finder(loaded);
    loaded.load(clients);
    // The sort is set before typing, so every step is compared under the same order.
    finder.setSort({ClientSortKey::Name, Qt::DescendingOrder});
    const ClientSearchIndex index(clients, QLocale(QLocale::English));
    for (int n = 1; n <= typed.size(); ++n) {
        finder.setSearch(typed.left(n));
        QCOMPARE(finder.shownIds(),
                 shown(index, searchFor(typed.left(n)), {ClientSortKey::Name, Qt::DescendingOrder}));
    }
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestClientFinder)
#include "tst_client_finder.moc"
