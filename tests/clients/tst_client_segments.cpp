// Saved segments: kept in the account's own file and read again by a new store (the next start), refused
// names, rename and delete, and a saved rule applied to a list that changed since it was saved.
#include "blocs/clients/client_finder_cubit.h"
#include "blocs/clients/segments_cubit.h"
#include "core/platform/session_scope.h"
#include "repositories/segment_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Publishes client lists to the finder; each load is a new ClientsLoaded.
struct LoadedClients : Cubit<ClientsState>
{
    LoadedClients() : Cubit<ClientsState>(ClientsInitial{}) {}
    void load(QList<Client> clients) { publish(ClientsLoaded{std::move(clients)}); }
};

// Sets only the campaign names, not their count.
Client makeClient(qint64 id, const QString& name, const QString& city, std::optional<QString> campaigns = {})
{
    Client client;
    client.id = id;
    client.name = name;
    client.mobile = QStringLiteral("+2547000000%1").arg(id);
    client.city = city;
    client.campaignNames = campaigns;
    return client;
}

// A rule combining a city, one campaign and a search, so saving and reading it back must keep all
// three.
ClientFilter vipInNairobi()
{
    ClientFilter rule;
    rule.city = QStringLiteral("Nairobi");
    rule.campaigns = {QStringLiteral("VIP")};
    rule.search = QStringLiteral("a");
    return rule;
}
} // namespace

class TestClientSegments : public QObject
{
    Q_OBJECT

private slots:
    void savedSegmentsComeBackAfterARestart();
    void eachAccountAndServiceHasItsOwnFile();
    void namesAreChecked_data();
    void namesAreChecked();
    void renameAndDelete();
    void aRuleAppliedToAChangedListGivesTodaysMatches();
};

// The first cubit lives in an inner scope, so it is destroyed before the file's permissions are
// checked and a new store reads it.
void TestClientSegments::savedSegmentsComeBackAfterARestart()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("segments.conf"));
    {
        SegmentsCubit segments(std::make_unique<SegmentStore>(file));
        QVERIFY(segments.save(QStringLiteral("VIP in Nairobi"), vipInNairobi()).succeeded());
        ClientFilter noEmail;
        noEmail.noCampaign = true;
        noEmail.birthdayThisMonth = true;
        // The name is trimmed before it is stored, and the segment just saved becomes the applied
        // one.
        QVERIFY(segments.save(QStringLiteral("  Nobody's  "), noEmail).succeeded());
        QCOMPARE(segments.state().applied, QStringLiteral("Nobody's"));
    }
    // The file must not be readable by group or others.
    QCOMPARE(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());
    SegmentsCubit again(std::make_unique<SegmentStore>(file));
    QCOMPARE(again.state().segments.size(), 2);
    QCOMPARE(again.state().segments.at(0), (ClientSegment{QStringLiteral("VIP in Nairobi"), vipInNairobi()}));
    QCOMPARE(again.state().segments.at(1).name, QStringLiteral("Nobody's"));
    QVERIFY(again.state().segments.at(1).rule.noCampaign);
    QVERIFY(again.state().segments.at(1).rule.birthdayThisMonth);
    // The applied segment is not kept across a restart.
    QVERIFY(again.state().applied.isEmpty());
}

// fileFor depends on both the scope and the account id.
void TestClientSegments::eachAccountAndServiceHasItsOwnFile()
{
    const SessionScope one(QStringLiteral("https://one.example/api"));
    const SessionScope two(QStringLiteral("https://two.example/api"));
    QVERIFY(SegmentStore::fileFor(one, 7) != SegmentStore::fileFor(one, 8));
    QVERIFY(SegmentStore::fileFor(one, 7) != SegmentStore::fileFor(two, 7));
    // The scheme's case, the default port 443 and a trailing slash don't change the file.
    QCOMPARE(SegmentStore::fileFor(one, 7),
             SegmentStore::fileFor(SessionScope(QStringLiteral("HTTPS://one.example:443/api/")), 7));
}

void TestClientSegments::namesAreChecked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::newRow("blank") << QStringLiteral("   ") << QStringLiteral("Please enter a segment name");
    // 81 characters is one over the limit named in the message.
    QTest::newRow("too long") << QString(81, u'x')
                              << QStringLiteral("The segment name must be 80 characters or fewer");
}

void TestClientSegments::namesAreChecked()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    QTemporaryDir dir;
    SegmentsCubit segments(std::make_unique<SegmentStore>(dir.filePath(QStringLiteral("s.conf"))));
    // A rejected name saves nothing, and renaming to it is refused the same way, so "Kept" stays.
    QCOMPARE(segments.save(name, {}), ActionResult::failure(error));
    QVERIFY(segments.save(QStringLiteral("Kept"), {}).succeeded());
    QCOMPARE(segments.rename(QStringLiteral("Kept"), name), ActionResult::failure(error));
    QCOMPARE(segments.state().segments.first().name, QStringLiteral("Kept"));
}

void TestClientSegments::renameAndDelete()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("segments.conf"));
    SegmentsCubit segments(std::make_unique<SegmentStore>(file));
    segments.save(QStringLiteral("A"), vipInNairobi());
    segments.save(QStringLiteral("B"), {});
    // Renaming onto a name that already exists is refused.
    QCOMPARE(segments.rename(QStringLiteral("A"), QStringLiteral("B")),
             ActionResult::failure(QStringLiteral("A segment with this name already exists")));
    QVERIFY(segments.apply(QStringLiteral("A")));
    // Renaming the applied segment carries the applied name over to C.
    QVERIFY(segments.rename(QStringLiteral("A"), QStringLiteral("C")).succeeded());
    QCOMPARE(segments.state().applied, QStringLiteral("C"));
    QCOMPARE(segments.apply(QStringLiteral("C")), std::optional<ClientFilter>(vipInNairobi()));
    // Removing the applied segment clears applied, and the reread file holds only B.
    QVERIFY(segments.remove(QStringLiteral("C")).succeeded());
    QVERIFY(segments.state().applied.isEmpty());

    SegmentsCubit reread(std::make_unique<SegmentStore>(file));
    QCOMPARE(reread.state().segments.size(), 1);
    QCOMPARE(reread.state().segments.first().name, QStringLiteral("B"));
}

void TestClientSegments::aRuleAppliedToAChangedListGivesTodaysMatches()
{
    QTemporaryDir dir;
    SegmentsCubit segments(std::make_unique<SegmentStore>(dir.filePath(QStringLiteral("segments.conf"))));
    LoadedClients loaded;
    ClientFinderCubit finder(loaded);
    loaded.load({makeClient(1, QStringLiteral("Amina"), QStringLiteral("Nairobi"), QStringLiteral("VIP")),
                 makeClient(2, QStringLiteral("Baraka"), QStringLiteral("Nairobi"), QStringLiteral("Other")),
                 makeClient(3, QStringLiteral("Wanjiru"), QStringLiteral("Mombasa"), QStringLiteral("VIP"))});
    finder.setFilter(vipInNairobi());
    QCOMPARE(finder.shownIds(), (QList<qint64>{1}));
    // The rule saved is whatever filter the finder holds at that moment.
    segments.save(QStringLiteral("VIP in Nairobi"), finder.state().filter);

    // Later: the rule is cleared by hand, and the list changes (client 2 joined VIP, a new one too).
    finder.setFilter({});
    // Client 2 is now in VIP, client 4 is new with a lowercase "nairobi", and client 3 is gone.
    loaded.load(
        {makeClient(1, QStringLiteral("Amina"), QStringLiteral("Nairobi"), QStringLiteral("VIP")),
         makeClient(2, QStringLiteral("Baraka"), QStringLiteral("Nairobi"), QStringLiteral("Other, VIP")),
         makeClient(4, QStringLiteral("Halima"), QStringLiteral("nairobi"), QStringLiteral("VIP"))});
    // With the filter cleared, all three clients show.
    QCOMPARE(finder.shownCount(), 3);
    const std::optional<ClientFilter> rule = segments.apply(QStringLiteral("VIP in Nairobi"));
    QVERIFY(rule);
    finder.setFilter(*rule);
    // The saved rule, run on the new list, matches all three: each is a VIP in Nairobi once case
    // is ignored, and each name contains "a".
    QCOMPARE(finder.shownIds(), (QList<qint64>{1, 2, 4}));
}

QTEST_GUILESS_MAIN(TestClientSegments)
#include "tst_client_segments.moc"
