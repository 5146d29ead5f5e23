// The campaigns table's search and sort: the name searched without regard to case or accents, the three
// orders both ways with equal keys in the service's order, and both kept when the list is loaded again.
#include "blocs/campaigns/campaign_finder_cubit.h"

#include <QTest>

namespace {
// A bare Cubit<CampaignsState> that the finder listens to; each load call publishes a
// CampaignsLoaded state, so the finder sees it as a fresh list arriving.
struct LoadedCampaigns : Cubit<CampaignsState>
{
    LoadedCampaigns() : Cubit<CampaignsState>(CampaignsInitial{}) {}
    void load(QList<Campaign> campaigns) { publish(CampaignsLoaded{std::move(campaigns)}); }
};

// Every campaign is created at 09:00 UTC on the given January day, and updatedAt matches
// createdAt, so only the day sets the created order.
Campaign makeCampaign(qint64 id, const QString& name, qint64 members, int day)
{
    Campaign campaign;
    campaign.id = id;
    campaign.name = name;
    campaign.userCount = members;
    campaign.createdAt = DateTime(QDateTime(QDate(2026, 1, day), QTime(9, 0), Qt::UTC));
    campaign.updatedAt = campaign.createdAt;
    return campaign;
}

// The list order 1, 2, 3, 4 is the service's order. The accented "Été" tests search and sorting,
// and ids 1 and 3 both have five members to make a tie. The created days give the order 2 (day 1),
// 3 (day 2), 1 (day 3), 4 (day 4).
QList<Campaign> sample()
{
    return {makeCampaign(1, QStringLiteral("Été promo"), 5, 3),
            makeCampaign(2, QStringLiteral("newsletter"), 2, 1), makeCampaign(3, QStringLiteral("VIP"), 5, 2),
            makeCampaign(4, QStringLiteral("Autumn"), 0, 4)};
}

// Reads the ids of the rows the finder shows, by index from 0 to shownCount, so the test checks
// both filtering and order.
QList<qint64> shownIds(const CampaignFinderCubit& finder)
{
    QList<qint64> ids;
    for (int i = 0; i < finder.shownCount(); ++i)
        ids.append(finder.shownCampaign(i).id);
    return ids;
}
} // namespace

class TestCampaignFinder : public QObject
{
    Q_OBJECT

private slots:
    void searchFindsNames_data();
    void searchFindsNames();
    void sortsBothWays_data();
    void sortsBothWays();
    void searchAndSortStayThroughAReload();
};

void TestCampaignFinder::searchFindsNames_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<qint64>>("ids");
    QTest::newRow("empty") << QString() << QList<qint64>{1, 2, 3, 4};
    // "ete" finds "Été promo" only if case and accents are both ignored. "newsletter" holds "ett",
    // not "ete", so it stays out.
    QTest::newRow("no accent") << QStringLiteral("ete") << QList<qint64>{1};
    QTest::newRow("upper case") << QStringLiteral("NEWS") << QList<qint64>{2};
    QTest::newRow("lower case of upper") << QStringLiteral("vip") << QList<qint64>{3};
    QTest::newRow("none") << QStringLiteral("zzz") << QList<qint64>{};
}

void TestCampaignFinder::searchFindsNames()
{
    QFETCH(QString, query);
    QFETCH(QList<qint64>, ids);
    LoadedCampaigns loaded;
    CampaignFinderCubit finder(loaded);
    loaded.load(sample());
    finder.setSearch(query);
    QCOMPARE(shownIds(finder), ids);
}

void TestCampaignFinder::sortsBothWays_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<qint64>>("ascending");
    QTest::addColumn<QList<qint64>>("descending");
    using Ids = QList<qint64>;
    // Ascending puts Autumn, Été promo, newsletter, VIP. So "Été" sorts as a plain E, and
    // lower-case "newsletter" comes before "VIP".
    QTest::newRow("name") << int(CampaignSortKey::Name) << Ids{4, 1, 2, 3} << Ids{3, 2, 1, 4};
    // 1 and 3 have five members each: service order both ways.
    QTest::newRow("members") << int(CampaignSortKey::Members) << Ids{4, 2, 1, 3} << Ids{1, 3, 2, 4};
    // Each order follows the created days. Descending for members is 1, 3, 2, 4, not the ascending
    // list reversed, because ties keep the service's order.
    QTest::newRow("created") << int(CampaignSortKey::Created) << Ids{2, 3, 1, 4} << Ids{4, 1, 3, 2};
}

void TestCampaignFinder::sortsBothWays()
{
    QFETCH(int, key);
    QFETCH(QList<qint64>, ascending);
    QFETCH(QList<qint64>, descending);
    LoadedCampaigns loaded;
    CampaignFinderCubit finder(loaded);
    loaded.load(sample());
    // On a new key, the first toggle sorts ascending and the second toggle on the same key flips
    // it to descending.
    finder.toggleSort(CampaignSortKey(key));
    QCOMPARE(shownIds(finder), ascending);
    finder.toggleSort(CampaignSortKey(key));
    QCOMPARE(shownIds(finder), descending);
}

void TestCampaignFinder::searchAndSortStayThroughAReload()
{
    LoadedCampaigns loaded;
    CampaignFinderCubit finder(loaded);
    loaded.load(sample());
    finder.setSearch(QStringLiteral("e"));
    finder.setSort({CampaignSortKey::Members, Qt::DescendingOrder});
    QList<Campaign> changed = sample();
    changed.append(makeCampaign(5, QStringLiteral("Weekend"), 9, 5));
    loaded.load(changed);
    // "e" matches Été promo (accent ignored), newsletter and Weekend, but not VIP or Autumn.
    // Members descending is then Weekend 9, Été 5 and newsletter 2, giving 5, 1, 2. So the new
    // item is filtered and placed without the search or sort being set again.
    QCOMPARE(shownIds(finder), (QList<qint64>{5, 1, 2}));
}

QTEST_GUILESS_MAIN(TestCampaignFinder)
#include "tst_campaign_finder.moc"
